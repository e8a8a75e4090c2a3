// Static city geometry gathered into one mesh per square tile of the map, so that a whole
// stretch of street (buildings, paving, trees) is a handful of draws and can be left out
// as a whole when it is out of sight.
#pragma once

#include <map>
#include <utility>

#include "art/models/MeshBuilder.h"

namespace art {

class TileBatch {
 public:
  explicit TileBatch(float tileSize) : tileSize_(tileSize) {}

  // Adds a part, already in the city's frame, to the tile that holds its middle; tiles are
  // centred on the origin, so a town centred there splits evenly.
  void Add(const Mesh& part);
  // The tiles that got anything, by their column and row.
  const std::map<std::pair<int, int>, Mesh>& tiles() const { return tiles_; }
  // Hands the tiles over (big meshes are not copied), leaving the batch empty.
  std::map<std::pair<int, int>, Mesh> Release() { return std::exchange(tiles_, {}); }

 private:
  float tileSize_;
  std::map<std::pair<int, int>, Mesh> tiles_;
};

}  // namespace art
