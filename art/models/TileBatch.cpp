/*
 * Merges each part whole into the mesh of the one tile that holds the middle of its bounds.
 */
#include "art/models/TileBatch.h"

#include <cmath>

namespace art {

void TileBatch::Add(const Mesh& part) {
  if (part.vertices.empty()) return;
  const Bounds b = BoundsOf(part);
  // With 50 m tiles, a middle at x = 30 gives 0.6 and so column 1; column 0 runs from -25 to 25.
  const int column = static_cast<int>(std::lround((b.min.x + b.max.x) / 2 / tileSize_));
  const int row = static_cast<int>(std::lround((b.min.z + b.max.z) / 2 / tileSize_));
  Merge(tiles_[{column, row}], part);
}

}  // namespace art
