/*
 * Turns the route section of a parsed level into a LevelRoute and stops at the first bad field
 * with a FieldError that carries its path. ReadRoute hands down a growing path prefix such as
 * "levels[2].route.places[0].", reads the places, and checks the order of stops over the finished
 * list before it goes on to the optional zones and checkpoints. The heading helpers turn degrees
 * into unit vectors on the ground plane, and AddRouteKeys lists the keys the readers look up.
 */
#include "scenes/LevelRoute.h"

#include <algorithm>
#include <cmath>

#include "scenes/LevelJson.h"

namespace scenes {

namespace {

using nlohmann::json;
using namespace levelfile;

constexpr int kMinStops = 3;
constexpr int kMaxStops = 6;
constexpr int kMaxPassengers = 12;
constexpr std::size_t kMaxPlaces = 16;
constexpr std::size_t kMaxZones = 32;
constexpr std::size_t kMaxCheckpoints = 64;
constexpr Bounds kRefillBounds{0.1, 1000};  // fuel units a second
constexpr Bounds kWashBounds{0.1, 600};     // seconds
constexpr Bounds kFuelBounds{0, 100};

PlaceKind KindOf(const std::string& name, const std::string& field) {
  if (name == "stop") return PlaceKind::Stop;
  if (name == "fuelStation") return PlaceKind::FuelStation;
  if (name == "fuelParking") return PlaceKind::FuelParking;
  if (name == "washPoint") return PlaceKind::WashPoint;
  throw FieldError(field, "must be stop, fuelStation, fuelParking or washPoint");
}

platform::Vec3 At(const json& object, const std::string& at) {
  if (!object.contains("at")) throw FieldError(at + "at", "is missing");
  return Point(object["at"], at + "at", true);
}

RoutePlace ReadPlace(const json& value, const std::string& at) {
  // The prefix ends in a dot so that key names can be appended; an error about the object itself
  // needs the path without it, so "places[1]." becomes "places[1]".
  const json& object = Object(value, at.substr(0, at.size() - 1));
  RoutePlace place;
  place.kind = KindOf(Text(object, "kind", at, "stop"), at + "kind");
  place.position = At(object, at);
  place.heading = Number(object, "heading", at, 0, kHeadingBounds);
  place.passengers = Count(object, "passengers", at, 0, kMaxPassengers);
  place.charge = Count(object, "charge", at, -1, 100000);
  // The fallbacks here and on the next line are RoutePlace's own initialisers, 25 and 5, so a
  // default is changed in the header alone.
  place.refillSpeed = Number(object, "refillSpeed", at, place.refillSpeed, kRefillBounds);
  place.washTime = Number(object, "washTime", at, place.washTime, kWashBounds);
  return place;
}

void CheckStops(const LevelRoute& route, const std::string& at) {
  // Only stops are counted: stop, fuel station, stop, wash point, stop is five places but three
  // stops, and passes.
  const auto stops = std::count_if(route.places.begin(), route.places.end(),
                                   [](const RoutePlace& p) { return p.kind == PlaceKind::Stop; });
  if (stops < kMinStops || stops > kMaxStops)
    throw FieldError(at + "places", "must hold 3 to 6 stops");
  // front() and back() need a non-empty list, which the count above has ensured by now.
  if (route.places.front().kind != PlaceKind::Stop)
    throw FieldError(at + "places[0].kind", "must be stop: the first destination is a stop");
  if (route.places.back().kind != PlaceKind::Stop)
    throw FieldError(at + "places[" + std::to_string(route.places.size() - 1) + "].kind",
                     "must be stop: the terminal is a stop");
}

}  // namespace

LevelRoute ReadRoute(const json& value, const std::string& at) {
  const json& object = Object(value, at.substr(0, at.size() - 1));
  LevelRoute route;
  route.fuel = Number(object, "fuel", at, route.fuel, kFuelBounds);
  route.traffic = Count(object, "traffic", at, 0, 64);
  const json& places = Array(object, "places", at, kMaxPlaces);
  for (std::size_t i = 0; i < places.size(); ++i)
    route.places.push_back(ReadPlace(places[i], at + "places[" + std::to_string(i) + "]."));
  CheckStops(route, at);
  if (object.contains("zones")) {
    const json& zones = Array(object, "zones", at, kMaxZones);
    for (std::size_t i = 0; i < zones.size(); ++i) {
      const std::string z = at + "zones[" + std::to_string(i) + "].";
      const json& zone = Object(zones[i], z.substr(0, z.size() - 1));
      RouteZone out{Text(zone, "name", z, ""), At(zone, z),
                    Number(zone, "heading", z, 0, kHeadingBounds)};
      if (out.name != "MudPoint" && out.name != "MudOn" && out.name != "SoapPoint")
        throw FieldError(z + "name", "must be MudPoint, MudOn or SoapPoint");
      route.zones.push_back(out);
    }
  }
  if (object.contains("checkpoints")) {
    const json& checkpoints = Array(object, "checkpoints", at, kMaxCheckpoints);
    for (std::size_t i = 0; i < checkpoints.size(); ++i) {
      const std::string c = at + "checkpoints[" + std::to_string(i) + "].";
      const json& point = Object(checkpoints[i], c.substr(0, c.size() - 1));
      route.checkpoints.push_back({At(point, c), Number(point, "heading", c, 0, kHeadingBounds),
                                   Flag(point, "save", c, false)});
    }
  }
  return route;
}

// Heading 0 points along +z and turns towards +x as it grows: 90 gives about (1, 0, 0).
platform::Vec3 HeadingForward(float heading) {
  const float r = heading * 3.14159265f / 180;
  return {std::sin(r), 0, std::cos(r)};
}

// Equals HeadingForward(heading + 90), written out with the sine and cosine swapped: heading 0
// gives +x, heading 90 gives -z.
platform::Vec3 HeadingRight(float heading) {
  const float r = heading * 3.14159265f / 180;
  return {std::cos(r), 0, -std::sin(r)};
}

// The lists have to match the keys that ReadRoute and ReadPlace look up, so a key added to a
// reader belongs here too. Assigning through operator[] replaces a list already held under the
// same path.
void AddRouteKeys(std::map<std::string, std::vector<std::string>>& known,
                  const std::string& prefix) {
  known[prefix] = {"fuel", "traffic", "places", "zones", "checkpoints"};
  known[prefix + ".places[]"] = {"kind",   "at",          "heading", "passengers",
                                 "charge", "refillSpeed", "washTime"};
  known[prefix + ".zones[]"] = {"name", "at", "heading"};
  known[prefix + ".checkpoints[]"] = {"at", "heading", "save"};
}

}  // namespace scenes
