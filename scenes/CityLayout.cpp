/*
 * Turns the text of the city file into a CityLayout, or into the built-in one when the text cannot
 * be had or breaks a rule. The fields are read first and the cost of the whole is weighed last; a
 * FieldError thrown on the way ends the reading and becomes the error text. CityLayoutFromText
 * collects the warnings and that error in a CityCheck and logs them. Scenes share one cached
 * reading, made again when the folder or the file's signature changes.
 */
#include "scenes/CityLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/io/InputFile.h"
#include "platform/navigation/NavMeshBudget.h"
#include "scenes/LevelJson.h"

namespace scenes {

namespace {

using nlohmann::json;
using namespace levelfile;

constexpr Bounds kExtentBounds{50, kMaxCityExtent};
constexpr Bounds kRoadWidthBounds{4, 40};
constexpr Bounds kPavementBounds{0, 30};
constexpr Bounds kBuildingLengthBounds{4, 500};
constexpr Bounds kBuildingGapBounds{0, 100};
constexpr Bounds kBuildingHeightBounds{1, 300};
constexpr Bounds kObstacleSizeBounds{0.1, 100};
constexpr std::size_t kMaxLines = 32;  // avenues, and streets
constexpr std::size_t kMaxHeights = 64;
constexpr std::size_t kMaxObstacles = 512;
constexpr double kMaxBuildings = 5000;

const KnownKeys& CityKeys() {
  static const KnownKeys known{
      {"",
       {"name", "extent", "roadWidth", "pavementWidth", "buildingLength", "buildingGap", "avenues",
        "streets", "buildingHeights", "obstacles"}},
      {"obstacles[]", {"position", "size"}}};
  return known;
}

void ReadObstacles(const json& file, CityLayout& out) {
  if (!file.contains("obstacles")) return;
  const json& list = Array(file, "obstacles", "", kMaxObstacles);
  for (std::size_t i = 0; i < list.size(); ++i) {
    // The prefix ends in a dot so that field names can follow it, and loses the dot where the
    // entry itself is named: the third entry gives "obstacles[2].position" and "obstacles[2]".
    const std::string at = "obstacles[" + std::to_string(i) + "].";
    const json& entry = Object(list[i], at.substr(0, at.size() - 1));
    if (!entry.contains("position")) throw FieldError(at + "position", "is missing");
    CityObstacle obstacle;
    obstacle.position = Point(entry["position"], at + "position", false);
    if (entry.contains("size"))
      obstacle.size = Size(entry["size"], at + "size", kObstacleSizeBounds);
    out.obstacles.push_back(obstacle);
  }
}

// What the city costs to build, checked before anything is built.
void CheckCost(const CityLayout& city) {
  // A line on the edge itself passes: with extent 260, 260 is accepted and 261 refused. Comparing
  // the list's address tells which field to name.
  for (const auto* lines : {&city.avenues, &city.streets})
    for (float at : *lines)
      if (std::abs(at) > city.extent)
        throw FieldError(lines == &city.avenues ? "avenues" : "streets", "must lie inside extent");
  for (const CityObstacle& o : city.obstacles)
    if (std::abs(o.position.x) > city.extent || std::abs(o.position.z) > city.extent)
      throw FieldError("obstacles", "must lie inside extent");
  // At most this many buildings along any side of a block, on every block.
  const double perRow =
      std::floor(2.0 * city.extent / (city.buildingLength + city.buildingGap)) + 1;
  // n lines cut the square into n + 1 strips. The built-in town has 3 avenues and 3 streets, so 16
  // blocks; 520 / 46 gives 11 whole buildings, plus 1 makes 12 a row, and 12 * 16 = 192 is well
  // under the limit.
  const double blocks = static_cast<double>((city.avenues.size() + 1) * (city.streets.size() + 1));
  if (perRow * blocks > kMaxBuildings)
    throw FieldError("extent", "gives a city of more than " +
                                   std::to_string(static_cast<int>(kMaxBuildings)) +
                                   " buildings; use longer buildings or fewer streets");
  const float side = 2 * city.extent;
  const std::size_t bytes = platform::NavMeshCarveBytes(side, side, CitySurfaceSettings());
  if (bytes > platform::kNavMeshBudgetBytes)
    throw FieldError("extent", "gives a walkable surface of about " + std::to_string(bytes >> 20) +
                                   " MB, over the budget of " +
                                   std::to_string(platform::kNavMeshBudgetBytes >> 20) + " MB");
}

// The order in the body matters: CheckCost divides by the building length and compares the lines
// with extent, so it runs after the fields have been read against their bounds.
CityLayout ReadLayout(const json& file) {
  CityLayout out;
  out.name = Text(file, "name", "", out.name);
  out.extent = Number(file, "extent", "", out.extent, kExtentBounds);
  out.roadWidth = Number(file, "roadWidth", "", out.roadWidth, kRoadWidthBounds);
  out.pavementWidth = Number(file, "pavementWidth", "", out.pavementWidth, kPavementBounds);
  out.buildingLength =
      Number(file, "buildingLength", "", out.buildingLength, kBuildingLengthBounds);
  out.buildingGap = Number(file, "buildingGap", "", out.buildingGap, kBuildingGapBounds);
  out.avenues = Numbers(file, "avenues", "", out.avenues, kGroundBounds, kMaxLines);
  out.streets = Numbers(file, "streets", "", out.streets, kGroundBounds, kMaxLines);
  out.buildingHeights =
      Numbers(file, "buildingHeights", "", out.buildingHeights, kBuildingHeightBounds, kMaxHeights);
  // The file may list its lines in any order; {200, -200, 0} becomes {-200, 0, 200}. Repeated
  // values are kept.
  std::sort(out.avenues.begin(), out.avenues.end());
  std::sort(out.streets.begin(), out.streets.end());
  ReadObstacles(file, out);
  CheckCost(out);
  return out;
}

// The layout in `text`, or nullopt with `error` naming the field at fault.
std::optional<CityLayout> ReadCityLayout(const std::string& text, std::string& error,
                                         std::vector<std::string>* warnings) {
  auto parsed = ParseText(text, error);
  if (!parsed) return std::nullopt;
  // Taken before the fields are read, so the warnings survive even when the layout is then
  // refused.
  if (warnings) *warnings = UnknownKeys(*parsed, CityKeys());
  try {
    return ReadLayout(*parsed);
  } catch (const FieldError& fault) {
    error = fault.what();
    return std::nullopt;
  }
}

}  // namespace

platform::NavMeshBuildSettings CitySurfaceSettings() {
  platform::NavMeshBuildSettings settings;
  settings.cellSize = 0.8f;
  settings.agentRadius = 3.5f;  // the guidance line keeps clear of building corners
  return settings;
}

// `check` may be null, and then a local one takes its place. Problems are appended, warnings
// before a refusal, and nothing here clears what a caller's check already holds.
CityLayout CityLayoutFromText(const std::optional<std::string>& text, const std::string& name,
                              CityCheck* check, std::string error) {
  CityCheck local;
  CityCheck& out = check ? *check : local;
  std::optional<CityLayout> city;
  std::vector<std::string> warnings;
  if (text)
    city = ReadCityLayout(*text, error, &warnings);
  else
    error = "(file) " + error;
  for (const std::string& warning : warnings) {
    out.problems.push_back("City file " + name + ": " + warning);
    platform::Log::Warning(out.problems.back());
  }
  if (city) return *city;
  out.refused = true;
  out.problems.push_back("City file " + name + " refused: " + error +
                         "; the built-in town stands in");
  platform::Log::Error(out.problems.back());
  return CityLayout{};
}

CityLayout LoadCityLayout(const std::filesystem::path& dataDir, CityCheck* check) {
  const std::filesystem::path file = dataDir / "city" / "layout.json";
  std::string error;
  const auto text = platform::io::ReadInputFile(file, error);
  return CityLayoutFromText(text, file.filename().string(), check, error);
}

namespace {

struct CachedCity {
  std::filesystem::path dataDir;
  std::string signature;
  CityCheck check;
  CityLayout city;
};

// One slot serves all folders, so asking for a second folder drops the first. The reference
// returned keeps its address, but what it refers to is replaced by the next reading; copy what
// must outlast that.
const CachedCity& Shared(const std::filesystem::path& dataDir) {
  static std::optional<CachedCity> cached;
  std::string signature = FileSignature({dataDir / "city" / "layout.json"});
  if (!cached || cached->dataDir != dataDir || cached->signature != signature) {
    // The signature dates from before the reading, so a file that changes in between is not stored
    // under a signature newer than its contents. The slot is filled first because the check is
    // written in place.
    cached = CachedCity{dataDir, std::move(signature), {}, {}};
    cached->city = LoadCityLayout(dataDir, &cached->check);
  }
  return *cached;
}

}  // namespace

const CityLayout& SharedCityLayout(const std::filesystem::path& dataDir) {
  return Shared(dataDir).city;
}

const CityCheck& SharedCityCheck(const std::filesystem::path& dataDir) {
  return Shared(dataDir).check;
}

}  // namespace scenes
