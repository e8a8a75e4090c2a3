#include "scenes/LevelRoute.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "scenes/LevelJson.h"

namespace scenes {

namespace {

using nlohmann::json;
using namespace levelfile;

constexpr int kMinStops = 3;
constexpr int kMaxStops = 6;
constexpr int kMaxPassengers = 12;

PlaceKind KindOf(const std::string& name, const std::string& field) {
  if (name == "stop") return PlaceKind::Stop;
  if (name == "fuelStation") return PlaceKind::FuelStation;
  if (name == "fuelParking") return PlaceKind::FuelParking;
  if (name == "washPoint") return PlaceKind::WashPoint;
  throw FieldError(field, "must be stop, fuelStation, fuelParking or washPoint");
}

const json& Object(const json& value, const std::string& field) {
  if (!value.is_object()) throw FieldError(field, "must be an object");
  return value;
}

platform::Vec3 At(const json& object, const std::string& at) {
  if (!object.contains("at")) throw FieldError(at + "at", "is missing");
  return Point(object["at"], at + "at", true);
}

RoutePlace ReadPlace(const json& value, const std::string& at) {
  const json& object = Object(value, at.substr(0, at.size() - 1));
  RoutePlace place;
  place.kind = KindOf(Text(object, "kind", at, "stop"), at + "kind");
  place.position = At(object, at);
  place.heading = Number(object, "heading", at, 0);
  place.passengers = Count(object, "passengers", at, 0, kMaxPassengers);
  place.charge = Count(object, "charge", at, -1, 100000);
  place.refillSpeed = Number(object, "refillSpeed", at, place.refillSpeed);
  place.washTime = Number(object, "washTime", at, place.washTime);
  if (place.refillSpeed <= 0) throw FieldError(at + "refillSpeed", "must be above 0");
  if (place.washTime <= 0) throw FieldError(at + "washTime", "must be above 0");
  return place;
}

void CheckStops(const LevelRoute& route, const std::string& at) {
  const auto stops = std::count_if(route.places.begin(), route.places.end(),
                                   [](const RoutePlace& p) { return p.kind == PlaceKind::Stop; });
  if (stops < kMinStops || stops > kMaxStops)
    throw FieldError(at + "places", "must hold 3 to 6 stops");
  if (route.places.front().kind != PlaceKind::Stop)
    throw FieldError(at + "places[0].kind", "must be stop: the first destination is a stop");
  if (route.places.back().kind != PlaceKind::Stop)
    throw FieldError(at + "places[" + std::to_string(route.places.size() - 1) + "].kind",
                     "must be stop: the terminal is a stop");
}

LevelRoute ReadRoute(const json& value, const std::string& at) {
  const json& object = Object(value, at.substr(0, at.size() - 1));
  LevelRoute route;
  route.fuel = Number(object, "fuel", at, route.fuel);
  if (route.fuel < 0 || route.fuel > 100) throw FieldError(at + "fuel", "must be from 0 to 100");
  route.traffic = Count(object, "traffic", at, 0, 64);
  const json& places = Array(object, "places", at);
  for (std::size_t i = 0; i < places.size(); ++i)
    route.places.push_back(ReadPlace(places[i], at + "places[" + std::to_string(i) + "]."));
  CheckStops(route, at);
  if (object.contains("zones")) {
    const json& zones = Array(object, "zones", at);
    for (std::size_t i = 0; i < zones.size(); ++i) {
      const std::string z = at + "zones[" + std::to_string(i) + "].";
      const json& zone = Object(zones[i], z.substr(0, z.size() - 1));
      RouteZone out{Text(zone, "name", z, ""), At(zone, z), Number(zone, "heading", z, 0)};
      if (out.name != "MudPoint" && out.name != "MudOn" && out.name != "SoapPoint")
        throw FieldError(z + "name", "must be MudPoint, MudOn or SoapPoint");
      route.zones.push_back(out);
    }
  }
  if (object.contains("checkpoints")) {
    const json& checkpoints = Array(object, "checkpoints", at);
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
      const std::string c = at + "checkpoints[" + std::to_string(i) + "].";
      const json& point = Object(checkpoints[i], c.substr(0, c.size() - 1));
      route.checkpoints.push_back(
          {At(point, c), Number(point, "heading", c, 0), Flag(point, "save", c, false)});
    }
  }
  return route;
}

std::vector<std::filesystem::path> ModeFiles(const std::filesystem::path& dataDir) {
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dataDir / "levels", error))
    if (entry.is_regular_file() && entry.path().extension() == ".json")
      files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// The file's levels array, or null when the catalogue would leave the file out as well.
std::optional<json> Levels(const std::filesystem::path& file) {
  std::string error;
  auto parsed = ParseFile(file, error);
  if (!parsed) return std::nullopt;
  auto levels = parsed->find("levels");
  if (levels == parsed->end() || !levels->is_array() || levels->empty()) return std::nullopt;
  return *levels;
}

std::optional<LevelRoute> RouteOf(const std::filesystem::path& file, const json& level,
                                  std::size_t index) {
  const std::string at = "levels[" + std::to_string(index) + "].route.";
  auto refuse = [&](const std::string& what) {
    platform::Log::Error("Level file " + file.filename().string() + " route refused: " + what +
                         "; the level has no route");
    return std::nullopt;
  };
  if (!level.is_object() || !level.contains("route"))
    return refuse(at.substr(0, at.size() - 1) + " is missing");
  try {
    return ReadRoute(level["route"], at);
  } catch (const FieldError& fault) {
    return refuse(fault.what());
  }
}

}  // namespace

platform::Vec3 HeadingForward(float heading) {
  const float r = heading * 3.14159265f / 180;
  return {std::sin(r), 0, std::cos(r)};
}

platform::Vec3 HeadingRight(float heading) {
  const float r = heading * 3.14159265f / 180;
  return {std::cos(r), 0, -std::sin(r)};
}

std::vector<std::vector<std::optional<LevelRoute>>> LoadAllLevelRoutes(
    const std::filesystem::path& dataDir) {
  std::vector<std::vector<std::optional<LevelRoute>>> modes;
  for (const auto& file : ModeFiles(dataDir)) {
    auto levels = Levels(file);
    if (!levels) continue;
    auto& routes = modes.emplace_back();
    for (std::size_t i = 0; i < levels->size(); ++i)
      routes.push_back(RouteOf(file, (*levels)[i], i));
  }
  return modes;
}

std::optional<LevelRoute> LoadLevelRoute(const std::filesystem::path& dataDir,
                                         const std::string& mode, int level) {
  for (const auto& file : ModeFiles(dataDir)) {
    std::string error;
    auto parsed = ParseFile(file, error);
    if (!parsed) continue;
    auto name = parsed->find("name");
    const bool named = name != parsed->end() && name->is_string();
    if ((named ? name->get<std::string>() : file.stem().string()) != mode) continue;
    auto levels = Levels(file);
    if (!levels || level < 0 || level >= static_cast<int>(levels->size())) return std::nullopt;
    return RouteOf(file, (*levels)[static_cast<std::size_t>(level)],
                   static_cast<std::size_t>(level));
  }
  return std::nullopt;
}

}  // namespace scenes
