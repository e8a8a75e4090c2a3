// What carving a walkable surface costs in memory, known before carving: Recast's grids grow
// with the area covered, so a level too large for the budget is refused up front instead of
// exhausting the machine.
#pragma once

#include <cstddef>

#include "platform/navigation/NavMeshBuildSettings.h"

namespace platform {

inline constexpr std::size_t kNavMeshBudgetBytes = std::size_t{256} << 20;

// Peak bytes to carve an area `sizeX` by `sizeZ` metres (heightfield, compact heightfield and
// region buffers per cell, measured on city grids); a huge value for sizes that are not finite.
std::size_t NavMeshCarveBytes(float sizeX, float sizeZ, const NavMeshBuildSettings& settings);

}  // namespace platform
