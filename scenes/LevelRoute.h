// A level's route through the city, read from the "route" section of its entry in
// data/levels/<mode file>.json: the places the bus serves in order (bus stops, fuel station,
// fuel parking, wash point), zones on the way (mud, soap), checkpoints, start fuel and traffic.
#pragma once

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace scenes {

enum class PlaceKind { Stop, FuelStation, FuelParking, WashPoint };

struct RoutePlace {
  PlaceKind kind = PlaceKind::Stop;
  platform::Vec3 position;  // on the road, in the lane the bus drives in
  float heading = 0;        // degrees: the way the bus drives through; the kerb is on its right
  int passengers = 0;       // waiting at a stop
  int charge = -1;          // coins for the service; below 0: the component's own default
  float refillSpeed = 25;   // fuel units a second at a fuel station
  float washTime = 5;       // seconds at a wash point
  bool operator==(const RoutePlace&) const = default;
};

// A zone across the road that the bus drives through: "MudPoint", "MudOn" or "SoapPoint".
struct RouteZone {
  std::string name;
  platform::Vec3 position;
  float heading = 0;
  bool operator==(const RouteZone&) const = default;
};

struct RouteCheckpoint {
  platform::Vec3 position;
  float heading = 0;
  bool save = false;
  bool operator==(const RouteCheckpoint&) const = default;
};

struct LevelRoute {
  float fuel = 100;                // in the tank at the start
  int traffic = 0;                 // cars driving round the blocks
  std::vector<RoutePlace> places;  // the first and last are stops; the last is the terminal
  std::vector<RouteZone> zones;
  std::vector<RouteCheckpoint> checkpoints;
  bool operator==(const LevelRoute&) const = default;
};

// Reads a level's "route" section; `at` is its path ("levels[2].route."). Throws
// levelfile::FieldError naming the field at fault.
LevelRoute ReadRoute(const nlohmann::json& value, const std::string& at);

// The keys of a route section and its entries, below `prefix` ("levels[].route").
void AddRouteKeys(std::map<std::string, std::vector<std::string>>& known,
                  const std::string& prefix);

// Direction of travel and the kerb side for a heading in degrees.
platform::Vec3 HeadingForward(float heading);
platform::Vec3 HeadingRight(float heading);

}  // namespace scenes
