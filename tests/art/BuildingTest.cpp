/*
 * Generates buildings and trees from many seeds and checks the resulting meshes. Repeatability is
 * tested by building the same input twice and comparing the two, variety by collecting storey and
 * vertex counts over a range of seeds, and the placing of windows by counting the vertices that
 * stick out from each wall. No engine or scene is needed, since the generators return plain
 * meshes.
 */
#include "art/models/Building.h"

#include <gtest/gtest.h>

#include <array>
#include <set>

#include "art/models/StreetFurniture.h"
#include "tests/art/MeshChecks.h"

namespace {

using namespace art;

// Exact comparison without tolerance: the same seed must repeat the same arithmetic. Sizes are
// compared first, so the loop cannot run past the end of b.
bool SameMesh(const Mesh& a, const Mesh& b) {
  if (a.vertices.size() != b.vertices.size() || a.indices != b.indices) return false;
  for (std::size_t i = 0; i < a.vertices.size(); ++i)
    if (!(a.vertices[i].position == b.vertices[i].position) ||
        !(a.vertices[i].color == b.vertices[i].color))
      return false;
  return true;
}

TEST(BuildingTest, ASeedIsAlwaysTheSameBuildingAndSeedsMakeAVariedStreet) {
  BuildingLot lot{0, 0, 20, 16, 7};
  EXPECT_TRUE(SameMesh(Building(lot), Building(lot)));
  std::set<int> storeys;
  std::set<std::size_t> shapes;  // vertex counts differ with windows and roofs
  for (std::uint32_t seed = 0; seed < 60; ++seed) {
    lot.seed = seed;
    const Mesh house = Building(lot);
    ASSERT_TRUE(arttest::IsValidMesh(house)) << seed;
    const int n = building::Storeys(seed);
    EXPECT_GE(n, 2);
    EXPECT_LE(n, 12);
    storeys.insert(n);
    shapes.insert(house.vertices.size());
    // Walls as tall as the storeys say, ground floor 4 m and 3 m above; only roofs rise higher.
    EXPECT_GE(BoundsOf(house).max.y, building::Height(seed));
    // A building of 5 storeys is 4 + 3 * 4 = 16 m high.
    EXPECT_FLOAT_EQ(building::Height(seed), 4 + 3 * static_cast<float>(n - 1));
  }
  // Sets drop duplicates, so these sizes count different results among the 60 seeds.
  EXPECT_GE(storeys.size(), 6u);
  EXPECT_GE(shapes.size(), 10u);
}

TEST(BuildingTest, OnlyStreetSidesGetWindows) {
  BuildingLot blank{0, 0, 20, 16, 3, {false, false, false, false}};
  BuildingLot front = blank;
  front.street[3] = true;  // +Z
  // Stops 1 cm below the top of the walls, so that a roof reaching over the edge is not counted as
  // a window.
  const float walls = building::Height(blank.seed) - 0.01f;
  // Below the roof, what stands proud of each wall: -X, +X, -Z, +Z.
  auto proud = [&](const Mesh& m) {
    std::array<int, 4> count{};
    for (const auto& v : m.vertices) {
      if (v.position.y >= walls) continue;
      count[0] += v.position.x < -0.001f;
      count[1] += v.position.x > 20.001f;
      count[2] += v.position.z < -0.001f;
      count[3] += v.position.z > 16.001f;
    }
    return count;
  };
  // An empty initialiser makes four zeros: without a street side, no wall may carry anything.
  EXPECT_EQ(proud(Building(blank)), (std::array<int, 4>{}));
  const auto shop = proud(Building(front));
  EXPECT_EQ(shop[0] + shop[1] + shop[2], 0);
  EXPECT_GT(shop[3], 20);
}

TEST(BuildingTest, TreesAreRepeatableAndWithinRealSizes) {
  for (std::uint32_t seed = 0; seed < 30; ++seed) {
    const TreeModel tree = Tree(seed);
    EXPECT_TRUE(SameMesh(tree.crown, Tree(seed).crown));
    ASSERT_TRUE(arttest::IsValidMesh(tree.crown));
    ASSERT_TRUE(arttest::IsValidMesh(tree.trunk));
    const Bounds crown = BoundsOf(tree.crown);
    EXPECT_GE(crown.max.y, 4.9f);
    EXPECT_LE(crown.max.y, 12.5f);
    EXPECT_LE(std::max(crown.size().x, crown.size().z), 6.5f);
  }
}

}  // namespace
