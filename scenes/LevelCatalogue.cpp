#include "scenes/LevelCatalogue.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"

namespace scenes {

namespace {

using nlohmann::json;

// A refusal of one file: the field at fault and what is wrong with it.
struct Fault {
  std::string field;
  std::string problem;
};

std::optional<Fault> ReadNumber(const json& object, const std::string& key, const std::string& at,
                                float& out, bool required) {
  auto it = object.find(key);
  if (it == object.end()) {
    if (required) return Fault{at + key, "is missing"};
    return std::nullopt;
  }
  if (!it->is_number()) return Fault{at + key, "must be a number"};
  out = it->get<float>();
  if (!std::isfinite(out)) return Fault{at + key, "must be a finite number"};
  return std::nullopt;
}

std::optional<Fault> ReadPoint(const json& value, const std::string& field, platform::Vec3& out) {
  auto finite = [](const json& v) { return v.is_number() && std::isfinite(v.get<float>()); };
  if (!value.is_array() || value.size() != 3 || !std::all_of(value.begin(), value.end(), finite))
    return Fault{field, "must be an array of three numbers"};
  out = {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
  return std::nullopt;
}

std::optional<Fault> ReadStart(const json& level, const std::string& at, LevelEntry& out) {
  auto it = level.find("start");
  if (it == level.end()) return Fault{at + "start", "is missing"};
  if (!it->is_object()) return Fault{at + "start", "must be an object"};
  auto position = it->find("position");
  if (position == it->end()) return Fault{at + "start.position", "is missing"};
  if (auto fault = ReadPoint(*position, at + "start.position", out.startPosition)) return fault;
  return ReadNumber(*it, "heading", at + "start.", out.startHeading, false);
}

std::optional<Fault> ReadLevel(const json& level, const std::string& at, LevelEntry& out) {
  if (!level.is_object()) return Fault{at.substr(0, at.size() - 1), "must be an object"};
  auto objective = level.find("objective");
  if (objective == level.end()) return Fault{at + "objective", "is missing"};
  if (!objective->is_string()) return Fault{at + "objective", "must be a string"};
  out.objective = objective->get<std::string>();
  if (auto fault = ReadStart(level, at, out)) return fault;
  if (auto fault = ReadNumber(level, "time", at, out.levelTime, false)) return fault;
  if (out.levelTime <= 0) return Fault{at + "time", "must be above 0 seconds"};
  if (auto tasks = level.find("tasks"); tasks != level.end()) {
    if (!tasks->is_number_integer() || tasks->get<long long>() < 0 ||
        tasks->get<long long>() > 1000000)
      return Fault{at + "tasks", "must be a whole number from 0"};
    out.taskCount = tasks->get<int>();
  }
  if (auto parking = level.find("parking"); parking != level.end()) {
    if (auto fault = ReadPoint(*parking, at + "parking", out.parkingPosition)) return fault;
    out.hasParking = true;
  }
  return std::nullopt;
}

std::optional<Fault> ReadMode(const json& file, ModeEntry& out) {
  if (!file.is_object()) return Fault{"(top level)", "must be an object"};
  if (auto name = file.find("name"); name != file.end()) {
    if (!name->is_string()) return Fault{"name", "must be a string"};
    out.name = name->get<std::string>();
  }
  if (auto sky = file.find("skybox"); sky != file.end()) {
    if (!sky->is_string()) return Fault{"skybox", "must be a string"};
    out.skybox = sky->get<std::string>();
  }
  auto levels = file.find("levels");
  if (levels == file.end()) return Fault{"levels", "is missing"};
  if (!levels->is_array() || levels->empty())
    return Fault{"levels", "must be a non-empty array of levels"};
  for (std::size_t i = 0; i < levels->size(); ++i) {
    LevelEntry level;
    if (auto fault = ReadLevel((*levels)[i], "levels[" + std::to_string(i) + "].", level))
      return fault;
    out.levels.push_back(std::move(level));
  }
  return std::nullopt;
}

std::optional<ModeEntry> LoadModeFile(const std::filesystem::path& file) {
  auto refuse = [&](const std::string& field, const std::string& problem) {
    platform::Log::Error("Level file " + file.filename().string() + " refused: " + field + " " +
                         problem + "; the file is left out");
    return std::nullopt;
  };
  std::ifstream in(file);
  if (!in) return refuse("(file)", "cannot be read");
  json parsed = json::parse(in, nullptr, false);
  if (parsed.is_discarded()) return refuse("(file)", "is not valid JSON");
  ModeEntry mode;
  mode.name = file.stem().string();
  if (auto fault = ReadMode(parsed, mode)) return refuse(fault->field, fault->problem);
  return mode;
}

}  // namespace

LevelCatalogue FallbackCatalogue() {
  LevelEntry level;
  level.objective = "Drive the bus along the road.";
  return LevelCatalogue{{ModeEntry{"Fallback", "", {level}}}};
}

LevelCatalogue LoadLevelCatalogue(const std::filesystem::path& dataDir) {
  const std::filesystem::path folder = dataDir / "levels";
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());

  LevelCatalogue catalogue;
  for (const auto& file : files)
    if (auto mode = LoadModeFile(file)) catalogue.modes.push_back(std::move(*mode));
  if (catalogue.modes.empty()) {
    platform::Log::Error("No valid level file in " + folder.string() +
                         "; playing the built-in level");
    return FallbackCatalogue();
  }
  return catalogue;
}

std::vector<Modes> BuildCatalogueObjects(platform::Scene& scene, const LevelCatalogue& catalogue,
                                         platform::GameObject* parent) {
  std::vector<Modes> modes;
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m) {
    const ModeEntry& entry = catalogue.modes[m];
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
