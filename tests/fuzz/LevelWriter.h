// Level and city records written back as the files they were read from, so that a harness can
// check that what loads saves to a file that loads to the same value.
#pragma once

#include <nlohmann/json.hpp>

#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"

namespace fuzz {

// Gives a three-element array in the order x, y, z. A float widens to double exactly, and dump()
// prints enough digits to read the same number back.
inline nlohmann::json Xyz(platform::Vec3 v) {
  return {v.x, v.y, v.z};
}

// There is no default label, so a compiler that checks enum switches can point out a new kind.
// Until it has a case here, a new kind would be written as "stop".
inline const char* KindName(scenes::PlaceKind kind) {
  switch (kind) {
    case scenes::PlaceKind::FuelStation:
      return "fuelStation";
    case scenes::PlaceKind::FuelParking:
      return "fuelParking";
    case scenes::PlaceKind::WashPoint:
      return "washPoint";
    case scenes::PlaceKind::Stop:
      break;
  }
  return "stop";
}

inline nlohmann::json RouteJson(const scenes::LevelRoute& route) {
  // The explicit arrays matter for a route with an empty list: a default-constructed json value is
  // null and would be written as null instead of [].
  nlohmann::json places = nlohmann::json::array(), zones = nlohmann::json::array(),
                 checkpoints = nlohmann::json::array();
  for (const auto& p : route.places) {
    nlohmann::json place{{"kind", KindName(p.kind)},     {"at", Xyz(p.position)},
                         {"heading", p.heading},         {"passengers", p.passengers},
                         {"refillSpeed", p.refillSpeed}, {"washTime", p.washTime}};
    // A negative charge stands for "not given" and is written by leaving the key out; a charge of
    // 0 is a real value and is written.
    if (p.charge >= 0) place["charge"] = p.charge;
    places.push_back(place);
  }
  for (const auto& z : route.zones)
    zones.push_back({{"name", z.name}, {"at", Xyz(z.position)}, {"heading", z.heading}});
  for (const auto& c : route.checkpoints)
    checkpoints.push_back({{"at", Xyz(c.position)}, {"heading", c.heading}, {"save", c.save}});
  return {{"fuel", route.fuel},
          {"traffic", route.traffic},
          {"places", places},
          {"zones", zones},
          {"checkpoints", checkpoints}};
}

// The mode's file name is not part of the text, so a caller that compares whole modes has to copy
// it over first, as the level fuzzer does.
inline std::string ModeText(const scenes::ModeEntry& mode) {
  nlohmann::json levels = nlohmann::json::array();
  for (const auto& l : mode.levels) {
    nlohmann::json level{
        {"objective", l.objective},
        {"start", {{"position", Xyz(l.startPosition)}, {"heading", l.startHeading}}},
        {"time", l.levelTime},
        {"tasks", l.taskCount}};
    // Parking and route are optional: a missing key, not a zero or null value, says that the level
    // has none.
    if (l.hasParking) level["parking"] = Xyz(l.parkingPosition);
    if (l.route) level["route"] = RouteJson(*l.route);
    levels.push_back(level);
  }
  return nlohmann::json{{"name", mode.name}, {"skybox", mode.skybox}, {"levels", levels}}.dump();
}

// Every field that CityLayout's comparison looks at has to be written here, or the city fuzzer's
// round trip fails for a layout that sets it to something other than the reader's fallback.
inline std::string CityText(const scenes::CityLayout& city) {
  nlohmann::json obstacles = nlohmann::json::array();
  for (const auto& o : city.obstacles)
    obstacles.push_back({{"position", Xyz(o.position)}, {"size", Xyz(o.size)}});
  return nlohmann::json{{"name", city.name},
                        {"extent", city.extent},
                        {"roadWidth", city.roadWidth},
                        {"pavementWidth", city.pavementWidth},
                        {"buildingLength", city.buildingLength},
                        {"buildingGap", city.buildingGap},
                        {"avenues", city.avenues},
                        {"streets", city.streets},
                        {"buildingHeights", city.buildingHeights},
                        {"obstacles", obstacles}}
      .dump();
}

}  // namespace fuzz
