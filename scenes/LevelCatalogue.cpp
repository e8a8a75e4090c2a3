/*
 * Turns the JSON files of the levels folder into a LevelCatalogue, and a catalogue into scene
 * objects with the level controller's records. Each file passes through one FileReader, which
 * appends one mode; a fault in a field travels as a FieldError until the reader makes it a refused
 * level or a refused file. Modes and levels are known by their position in the vectors, so a
 * refused one keeps its slot instead of being dropped. RefusalOutsideCity is a separate check made
 * against a finished catalogue, because reading a file does not involve the city's extent.
 */
#include "scenes/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/io/InputFile.h"
#include "platform/physics/BoxCollider.h"
#include "scenes/LevelJson.h"

namespace scenes {

namespace {

using nlohmann::json;
using namespace levelfile;

constexpr std::size_t kMaxLevels = 100;
constexpr Bounds kTimeBounds{1, 3600};  // seconds
constexpr int kMaxTasks = 1000;

// Keep this in step with the fields that ReadLevel and FileReader::Read ask for: a key that is
// read but not listed here would still work, yet be reported as unknown.
KnownKeys LevelFileKeys() {
  KnownKeys known{{"", {"name", "skybox", "levels"}},
                  {"levels[]", {"objective", "start", "time", "tasks", "parking", "route"}},
                  {"levels[].start", {"position", "heading"}}};
  AddRouteKeys(known, "levels[].route");
  return known;
}

// `at` is the path of the level with its closing dot, such as "levels[2].", so a field name can be
// appended directly. The first fault throws, and nothing of the level is kept.
LevelEntry ReadLevel(const json& value, const std::string& at) {
  // The level itself is named without the dot: "levels[2]." becomes "levels[2]".
  const json& level = Object(value, at.substr(0, at.size() - 1));
  LevelEntry out;
  if (!level.contains("objective")) throw FieldError(at + "objective", "is missing");
  out.objective = Text(level, "objective", at, "");
  if (!level.contains("start")) throw FieldError(at + "start", "is missing");
  const json& start = Object(level["start"], at + "start");
  if (!start.contains("position")) throw FieldError(at + "start.position", "is missing");
  out.startPosition = Point(start["position"], at + "start.position", false);
  out.startHeading = Number(start, "heading", at + "start.", 0, kHeadingBounds);
  // Passing the current value as the fallback keeps LevelEntry's default when the key is absent.
  out.levelTime = Number(level, "time", at, out.levelTime, kTimeBounds);
  out.taskCount = Count(level, "tasks", at, 0, kMaxTasks);
  if (level.contains("parking")) {
    out.parkingPosition = Point(level["parking"], at + "parking", false);
    out.hasParking = true;
  }
  if (!level.contains("route")) throw FieldError(at + "route", "is missing");
  out.route = ReadRoute(level["route"], at + "route.");
  return out;
}

// What the catalogue gains from one file, with its lines added to `catalogue`.
class FileReader {
 public:
  // `text` is the file's contents, or nullopt with `error` saying why it could not be read.
  FileReader(const std::filesystem::path& file, const std::optional<std::string>& text,
             const std::string& error, LevelCatalogue& catalogue)
      : name_(file.filename().string()), mode_(catalogue.modes.size()), catalogue_(catalogue) {
    // The file name without its extension is the mode's name until a "name" key replaces it, so a
    // refused file still has one.
    entry_.name = file.stem().string();
    entry_.file = name_;
    if (text)
      Read(*text);
    else
      RefuseFile("(file) " + error);
    // Counts the file once, however many of its levels were refused.
    if (refused_) ++catalogue_.refusedFiles;
    catalogue_.modes.push_back(std::move(entry_));
  }

 private:
  void Read(const std::string& text) {
    std::string error;
    auto parsed = ParseText(text, error);
    if (!parsed) return RefuseFile(error);
    // Unknown keys only warn: they leave `refused_` alone, so the file still plays.
    for (const std::string& line : UnknownKeys(*parsed, LevelFileKeys()))
      Warn("Level file " + name_ + ": " + line);
    try {
      entry_.name = Text(*parsed, "name", "", entry_.name);
      entry_.skybox = Text(*parsed, "skybox", "", "");
      const json& levels = Array(*parsed, "levels", "", kMaxLevels);
      if (levels.empty()) throw FieldError("levels", "must be a non-empty array of levels");
      // ReadOne catches the faults of its own level, so the handler below sees only those of the
      // name, the skybox and the list itself.
      for (std::size_t i = 0; i < levels.size(); ++i) ReadOne(levels[i], i);
    } catch (const FieldError& fault) {
      RefuseFile(fault.what());
    }
  }

  void ReadOne(const json& level, std::size_t index) {
    try {
      entry_.levels.push_back(ReadLevel(level, "levels[" + std::to_string(index) + "]."));
    } catch (const FieldError& fault) {
      LevelEntry refused;
      // The field path and the mode count from 0 but the level counts from 1: the first level of
      // the first file gives "levels[0].start is missing; mode 0 level 1 is not played".
      refused.refusal = Refuse(std::string(fault.what()) + "; mode " + std::to_string(mode_) +
                               " level " + std::to_string(index + 1) + " is not played");
      entry_.levels.push_back(std::move(refused));
    }
  }

  // Replaces whatever levels were gathered with a single refused one, so the mode still takes up
  // its number.
  void RefuseFile(const std::string& what) {
    LevelEntry refused;
    refused.refusal =
        Refuse(what + "; mode " + std::to_string(mode_) + " (this file) is not played");
    entry_.levels.assign(1, std::move(refused));
  }

  // The returned line becomes the level's `refusal`. It is never empty, and that is what makes
  // playable() false.
  std::string Refuse(const std::string& what) {
    refused_ = true;
    const std::string line = "Level file " + name_ + " refused: " + what;
    platform::Log::Error(line);
    catalogue_.problems.push_back(line);
    return line;
  }

  void Warn(const std::string& line) {
    platform::Log::Warning(line);
    catalogue_.problems.push_back(line);
  }

  std::string name_;
  // Taken from the catalogue's size before this mode is appended, so it is the index the mode will
  // get.
  std::size_t mode_;
  LevelCatalogue& catalogue_;
  ModeEntry entry_;
  bool refused_ = false;
};

// With the error code overload, a folder that is missing or cannot be opened gives an empty list
// instead of an exception.
std::vector<std::filesystem::path> ModeFiles(const std::filesystem::path& folder) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  // Directory order is unspecified, and mode numbers follow this list. The order is by characters,
  // so "mode10.json" comes before "mode2.json".
  std::sort(files.begin(), files.end());
  return files;
}

// The first position of the level outside the city, by its field.
std::optional<std::string> FieldOutsideCity(const LevelEntry& level, float extent) {
  // Height is ignored, and a position exactly on the edge counts as inside.
  auto outside = [extent](platform::Vec3 p) {
    return std::abs(p.x) > extent || std::abs(p.z) > extent;
  };
  if (outside(level.startPosition)) return "start.position";
  if (level.hasParking && outside(level.parkingPosition)) return "parking";
  if (!level.route) return std::nullopt;
  // Gives the path as the file spells it, such as "route.zones[1].at", for the first entry that
  // lies outside.
  auto first = [&](const auto& list, const std::string& name) -> std::optional<std::string> {
    for (std::size_t i = 0; i < list.size(); ++i)
      if (outside(list[i].position)) return "route." + name + "[" + std::to_string(i) + "].at";
    return std::nullopt;
  };
  if (auto field = first(level.route->places, "places")) return field;
  if (auto field = first(level.route->zones, "zones")) return field;
  return first(level.route->checkpoints, "checkpoints");
}

}  // namespace

// The level's `refusal` stays empty, so it counts as playable; it has no route and no parking bay.
LevelCatalogue FallbackCatalogue() {
  LevelEntry level;
  level.objective = "Drive the bus along the road.";
  ModeEntry mode;
  mode.name = "Fallback";
  mode.levels.push_back(std::move(level));
  LevelCatalogue catalogue;
  catalogue.modes.push_back(std::move(mode));
  return catalogue;
}

LevelCatalogue LoadLevelCatalogue(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "levels";
  LevelCatalogue catalogue;
  for (const auto& file : ModeFiles(folder)) {
    std::string error;
    const auto text = platform::io::ReadInputFile(file, error);
    // The constructor does all the work, so the temporary is enough. A file that could not be read
    // goes in as well, to keep its mode number.
    FileReader(file, text, error, catalogue);
  }
  const bool anyPlayable =
      std::any_of(catalogue.modes.begin(), catalogue.modes.end(), [](const ModeEntry& m) {
        return std::any_of(m.levels.begin(), m.levels.end(),
                           [](const LevelEntry& l) { return l.playable(); });
      });
  if (!anyPlayable) {
    const std::string line =
        "No playable level in " + folder.string() + "; playing the built-in level";
    platform::Log::Error(line);
    // The refused modes are replaced as a whole, but their error lines and count move over so the
    // reasons are still reported.
    LevelCatalogue fallback = FallbackCatalogue();
    fallback.problems = std::move(catalogue.problems);
    fallback.problems.push_back(line);
    fallback.refusedFiles = catalogue.refusedFiles;
    return fallback;
  }
  return catalogue;
}

void ReadModeText(const std::string& text, const std::string& fileName, LevelCatalogue& catalogue) {
  // The name is treated as a path: a folder part is dropped from messages, and the stem serves as
  // the default mode name.
  FileReader(fileName, text, "", catalogue);
}

// `mode` and `level` count from 0 and must be valid indices, as neither is checked. For level 2
// the line says "levels[2]" and "level 3".
std::optional<std::string> RefusalOutsideCity(const LevelCatalogue& catalogue, int mode, int level,
                                              float extent) {
  const ModeEntry& entry = catalogue.modes[static_cast<std::size_t>(mode)];
  const auto field = FieldOutsideCity(entry.levels[static_cast<std::size_t>(level)], extent);
  if (!field) return std::nullopt;
  char metres[32];
  // "%g" writes 500 as "500", where std::to_string would give "500.000000".
  std::snprintf(metres, sizeof metres, "%g", static_cast<double>(extent));
  return "Level file " + entry.file + " refused: levels[" + std::to_string(level) + "]." + *field +
         " lies outside the city (extent " + metres + " m); mode " + std::to_string(mode) +
         " level " + std::to_string(level + 1) + " is not played";
}

// Holds one folder at a time. A changed file or another folder replaces the catalogue in place, so
// references to its modes or levels must not be kept across calls.
const LevelCatalogue& SharedLevelCatalogue(const std::filesystem::path& dataDir) {
  struct Cached {
    std::filesystem::path dataDir;
    std::string signature;
    LevelCatalogue catalogue;
  };
  static std::optional<Cached> cached;
  // Taken before the files are read, so a file changed during the reading differs from this
  // signature and is read again at the next call.
  std::string signature = FileSignature(ModeFiles(dataDir / "levels"));
  if (!cached || cached->dataDir != dataDir || cached->signature != signature)
    cached = Cached{dataDir, std::move(signature), LoadLevelCatalogue(dataDir)};
  return cached->catalogue;
}

// The result runs parallel to the catalogue: modes[m]._gamelevels[l] belongs to
// catalogue.modes[m].levels[l]. Refused levels get objects and a record too, since skipping one
// would shift the numbers after it.
std::vector<Modes> BuildCatalogueObjects(platform::Scene& scene, const LevelCatalogue& catalogue,
                                         platform::GameObject* parent) {
  std::vector<Modes> modes;
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m) {
    const ModeEntry& entry = catalogue.modes[m];
    // Mode objects are numbered from 0 and level objects from 1, so the first level is "Level1"
    // under "Mode0".
    platform::GameObject& modeRoot = scene.CreateObject("Mode" + std::to_string(m), parent);
    modeRoot.SetActive(false);
    Modes mode;
    mode._modeObj = modeRoot;
    mode.SkyboxMat = entry.skybox;
    for (std::size_t l = 0; l < entry.levels.size(); ++l) {
      const LevelEntry& level = entry.levels[l];
      platform::GameObject& levelRoot =
          scene.CreateObject("Level" + std::to_string(l + 1), &modeRoot);
      levelRoot.SetActive(false);
      platform::GameObject& start = scene.CreateObject("PlayerPosition", &levelRoot);
      start.transform().SetPosition(level.startPosition);
      start.transform().SetRotation(platform::Quat::Euler(0, level.startHeading, 0));
      if (level.hasParking) {
        platform::GameObject& bay = scene.CreateObject("LevelParking", &levelRoot);
        bay.transform().SetPosition(level.parkingPosition);
        auto& zone = bay.AddComponent<platform::BoxCollider>();
        zone.isTrigger = true;
        zone.size = {6, 4, 14};  // a bus bay: a 12 m bus fits with room to spare
      }
      // The route and the refusal are not copied into the record; they are found in the catalogue
      // under the same two indices.
      GameLevels record;
      record.taskCount = level.taskCount;
      record._levels = levelRoot;
      record.PlayerPosition = start;
      record.LevelObjective = level.objective;
      record.LevelTime = level.levelTime;
      mode._gamelevels.push_back(std::move(record));
    }
    modes.push_back(std::move(mode));
  }
  return modes;
}

}  // namespace scenes
