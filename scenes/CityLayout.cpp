#include "scenes/CityLayout.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "scenes/LevelJson.h"

namespace scenes {

namespace {

using nlohmann::json;
using namespace levelfile;

void ReadObstacles(const json& file, CityLayout& out) {
  if (!file.contains("obstacles")) return;
  const json& list = Array(file, "obstacles", "");
  for (std::size_t i = 0; i < list.size(); ++i) {
    const std::string at = "obstacles[" + std::to_string(i) + "].";
    if (!list[i].is_object()) throw FieldError(at.substr(0, at.size() - 1), "must be an object");
    if (!list[i].contains("position")) throw FieldError(at + "position", "is missing");
    CityObstacle obstacle;
    obstacle.position = Point(list[i]["position"], at + "position", false);
    if (list[i].contains("size")) obstacle.size = Point(list[i]["size"], at + "size", false);
    out.obstacles.push_back(obstacle);
  }
}

void RequirePositive(float value, const std::string& field) {
  if (value <= 0) throw FieldError(field, "must be above 0");
}

CityLayout ReadLayout(const json& file) {
  CityLayout out;
  out.name = Text(file, "name", "", out.name);
  out.extent = Number(file, "extent", "", out.extent);
  out.roadWidth = Number(file, "roadWidth", "", out.roadWidth);
  out.pavementWidth = Number(file, "pavementWidth", "", out.pavementWidth);
  out.buildingLength = Number(file, "buildingLength", "", out.buildingLength);
  out.buildingGap = Number(file, "buildingGap", "", out.buildingGap);
  for (auto [value, field] : {std::pair{out.extent, "extent"},
                              {out.roadWidth, "roadWidth"},
                              {out.pavementWidth, "pavementWidth"},
                              {out.buildingLength, "buildingLength"}})
    RequirePositive(value, field);
  if (out.buildingGap < 0) throw FieldError("buildingGap", "must be 0 or more");
  out.avenues = Numbers(file, "avenues", "", out.avenues);
  out.streets = Numbers(file, "streets", "", out.streets);
  out.buildingHeights = Numbers(file, "buildingHeights", "", out.buildingHeights);
  for (const auto* lines : {&out.avenues, &out.streets})
    for (float at : *lines)
      if (std::abs(at) > out.extent)
        throw FieldError(lines == &out.avenues ? "avenues" : "streets", "must lie inside extent");
  std::sort(out.avenues.begin(), out.avenues.end());
  std::sort(out.streets.begin(), out.streets.end());
  ReadObstacles(file, out);
  return out;
}

}  // namespace

CityLayout LoadCityLayout(const std::filesystem::path& dataDir) {
  const std::filesystem::path file = dataDir / "city" / "layout.json";
  auto refuse = [&](const std::string& what) {
    platform::Log::Error("City file " + file.filename().string() + " refused: " + what +
                         "; the built-in town stands in");
    return CityLayout{};
  };
  std::string error;
  auto parsed = ParseFile(file, error);
  if (!parsed) return refuse(error);
  try {
    return ReadLayout(*parsed);
  } catch (const FieldError& fault) {
    return refuse(fault.what());
  }
}

}  // namespace scenes
