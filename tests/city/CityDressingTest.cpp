// The dressed town is made once per city and furnished per level: a level's places keep their
// pavements clear whatever was dressed before, and the streets' meshes are shared between levels.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/CityDressing.h"
#include "scenes/CityLayout.h"
#include "scenes/DataDir.h"

namespace {

using platform::Vec3;

// Each drawn tile by name, with its mesh.
std::map<std::string, platform::MeshRef> Dress(platform::Engine& engine,
                                               const std::vector<Vec3>& keepClear) {
  const scenes::CityLayout& city = scenes::SharedCityLayout(scenes::DefaultDataDir());
  platform::GameObject& root = scenes::DressCity(engine.activeScene(), city, keepClear);
  std::map<std::string, platform::MeshRef> tiles;
  for (const platform::GameObject* tile : root.children())
    tiles[tile->name()] = tile->GetComponent<platform::MeshRenderer>()->mesh;
  return tiles;
}

std::size_t Vertices(const std::map<std::string, platform::MeshRef>& tiles,
                     const std::string& layer) {
  std::size_t n = 0;
  for (const auto& [name, mesh] : tiles)
    if (name.rfind(layer, 0) == 0) n += mesh->vertices.size();
  return n;
}

TEST(CityDressingTest, EachLevelKeepsItsOwnPlacesClearOnSharedStreets) {
  platform::Engine engine;
  const scenes::CityLayout& city = scenes::SharedCityLayout(scenes::DefaultDataDir());
  ASSERT_GE(city.avenues.size(), 2u);
  ASSERT_GE(city.streets.size(), 2u);
  // Two stops, each wide enough to clear a lamp, on the pavements of two avenues.
  const float pavement = city.kerbOffset() + 1.5f, along = city.streets[0] + city.kerbOffset();
  const std::vector<Vec3> a{{city.avenues[0] + pavement, 0, along + 25},
                            {city.avenues[0] + pavement, 0, along + 41}};
  const std::vector<Vec3> b{{city.avenues[1] - pavement, 0, along + 25},
                            {city.avenues[1] - pavement, 0, along + 41}};

  const auto open = Dress(engine, {});
  const auto clearA = Dress(engine, a);
  const auto clearB = Dress(engine, b);
  const auto clearAB = Dress(engine, {a[0], a[1], b[0], b[1]});
  const auto openAgain = Dress(engine, {});

  for (const char* layer : {"Furniture", "Foliage", "LampLights"}) {
    SCOPED_TRACE(layer);
    EXPECT_LT(Vertices(clearA, layer), Vertices(open, layer));
    EXPECT_LT(Vertices(clearAB, layer), Vertices(clearA, layer));
    EXPECT_LT(Vertices(clearAB, layer), Vertices(clearB, layer));
    EXPECT_EQ(Vertices(openAgain, layer), Vertices(open, layer));
  }
  for (const auto& [name, mesh] : open) {
    SCOPED_TRACE(name);
    ASSERT_TRUE(clearAB.count(name));
    if (name.rfind("Street", 0) == 0 || name.rfind("LitWindows", 0) == 0 ||
        name.rfind("Buildings", 0) == 0 || name == "Grass") {
      EXPECT_EQ(clearAB.at(name), mesh);  // the same shared mesh
    }
    EXPECT_EQ(openAgain.at(name)->vertices.size(), mesh->vertices.size());
  }
}

}  // namespace
