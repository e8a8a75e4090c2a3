// A city building on its lot: a ground floor of 4 m with shop windows, storeys of 3 m above
// it with windows about 1.2 × 1.5 m, and a flat roof with a parapet or, on low houses, a
// pitched one. The seed picks storeys (2 to 12), colour, window style and roof: the building of
// seed 7 is always the same building.
#pragma once

#include <array>
#include <cstdint>

#include "art/models/MeshBuilder.h"

namespace art {

struct BuildingLot {
  float x0 = 0, z0 = 0, x1 = 10, z1 = 10;  // footprint, in the frame the mesh is made in
  std::uint32_t seed = 0;
  // Which sides face a street and get the full facade: -X, +X, -Z, +Z.
  std::array<bool, 4> street{true, true, true, true};
};

namespace building {
constexpr float kGroundFloor = 4, kStorey = 3;
int Storeys(std::uint32_t seed);
float Height(std::uint32_t seed);  // to the top of the walls
}  // namespace building

Mesh Building(const BuildingLot& lot);
// Some of its windows, a hair in front of the rest: the ones whose rooms have the lights on
// after dark (the renderer lights them by their material).
Mesh LitWindows(const BuildingLot& lot);

}  // namespace art
