/*
 * Estimates carving memory as grid cells times a fixed cost per cell, computed in doubles so that
 * large sizes do not wrap.
 */
#include "platform/navigation/NavMeshBudget.h"

#include <cmath>
#include <limits>

namespace platform {
namespace {

constexpr double kBytesPerCell = 64;

}  // namespace

std::size_t NavMeshCarveBytes(float sizeX, float sizeZ, const NavMeshBuildSettings& settings) {
  const double cells = std::ceil(static_cast<double>(sizeX) / settings.cellSize + 1) *
                       std::ceil(static_cast<double>(sizeZ) / settings.cellSize + 1);
  const double bytes = cells * kBytesPerCell;
  // Tested before the cast, because converting a NaN or an out-of-range double to an integer is
  // undefined.
  if (!std::isfinite(bytes) || bytes < 0 ||
      bytes >= static_cast<double>(std::numeric_limits<std::size_t>::max() / 2))
    return std::numeric_limits<std::size_t>::max() / 2;
  return static_cast<std::size_t>(bytes);
}

}  // namespace platform
