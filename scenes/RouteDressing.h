// What the route's places look like: passengers as people, traffic as cars, stops with their
// shelter, named sign and painted bay, the fuel station's canopy and pumps, the wash's gantry
// with brushes that turn and water that sprays while it washes, mud and foam on the road, and
// the ambient props a street has. Looks are built beside the zones, never on them: zones stay
// invisible, and a stop or wash that retires (switches its zone off) keeps its buildings.
#pragma once

#include <string>

#include "platform/core/Engine.h"
#include "scenes/CityLayout.h"

class WashPoint;
namespace art {
class BusDirt;
}

namespace scenes {

struct RouteLooks {
  platform::Scene& scene;
  const CityLayout& city;
  platform::GameObject& root;  // the level's root, shown while the level is played
};

// A waiting passenger: body, swinging limbs, and a face turned towards the road.
void DressPassenger(RouteLooks& looks, platform::GameObject& person, int variant, float heading);
void DressTrafficCar(RouteLooks& looks, platform::GameObject& car, int index);
void DressStop(RouteLooks& looks, const platform::GameObject& zone, int index);
void DressFuelStation(RouteLooks& looks, const platform::GameObject& zone);
void DressWashPoint(RouteLooks& looks, const platform::GameObject& zone, WashPoint& wash);
// Mud, muddy water and the soap wash's gantry; `washWater` is shown while the soap wash runs,
// and the bus's `dirt` learns where the mud lies.
void DressZone(RouteLooks& looks, const platform::GameObject& zone, const std::string& name,
               platform::GameObject* washWater, art::BusDirt* dirt);
// A police car with its siren lamps and a parent with a pram, near the place at `at`.
void DressAmbientProps(RouteLooks& looks, platform::Vec3 at, float heading);

}  // namespace scenes
