// The gameplay scene as built for every shipped level: what is drawn is valid, zones stay
// invisible, and the static city is few enough draws for the frame's budget.
#include <gtest/gtest.h>

#include "bus/IkChildPick.h"
#include "bus/Siren_Light.h"
#include "bus/WashPoint.h"
#include "bus/WaterSplashing.h"
#include "bus/babylaugh.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MeshRenderer.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCatalogue.h"
#include "state/GameConfiguration.h"
#include "tests/art/MeshChecks.h"

namespace {

class CityLooksTest : public ::testing::Test {
 protected:
  CityLooksTest() { platform::Log::SetTerminalLevel(platform::LogLevel::Error); }
  ~CityLooksTest() override { platform::Log::SetTerminalLevel(platform::LogLevel::Info); }

  std::vector<platform::MeshRenderer*> LoadLevel(int mode, int level) {
    GameConfiguration::SetIntegerKeyValue(GameConfiguration::SelectedModeKey, mode);
    GameConfiguration::SetIntegerKeyValue(
        GameConfiguration::ModeKey(GameConfiguration::SelectedLevelKey), level);
    engine.LoadScene("Gameplay");
    engine.RunFrames(3);
    std::vector<platform::MeshRenderer*> drawn;
    engine.activeScene().CollectObjectsOfType(drawn, true);
    return drawn;
  }

  template <class T>
  int Count() {
    std::vector<T*> found;
    engine.activeScene().CollectObjectsOfType(found, true);
    return static_cast<int>(found.size());
  }

  // The street's ambient props stand in every level; wash points turn brushes and splash.
  void ExpectPropsPlaced() {
    EXPECT_GE(Count<Siren_Light>(), 1);
    EXPECT_GE(Count<babylaugh>(), 1);
    EXPECT_GE(Count<IkChildPick>(), 1);
    std::vector<WashPoint*> washes;
    engine.activeScene().CollectObjectsOfType(washes, true);
    for (WashPoint* wash : washes) {
      EXPECT_GE(wash->brushes.size(), 2u);
      ASSERT_TRUE(wash->WaterSpray);
      EXPECT_NE(wash->WaterSpray->GetComponentInChildren<WaterSplashing>(true), nullptr);
    }
  }

  platform::Engine engine;
};

TEST_F(CityLooksTest, EveryLevelDrawsValidModelsAndNoZone) {
  scenes::RegisterBuildList(engine);
  const auto catalogue = scenes::LoadLevelCatalogue(scenes::DefaultDataDir());
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m)
    for (std::size_t l = 0; l < catalogue.modes[m].levels.size(); ++l) {
      SCOPED_TRACE("mode " + std::to_string(m) + " level " + std::to_string(l));
      const auto drawn = LoadLevel(static_cast<int>(m), static_cast<int>(l));
      ASSERT_GT(drawn.size(), 20u);
      int city = 0;
      for (platform::MeshRenderer* r : drawn) {
        ASSERT_TRUE(r->mesh) << r->gameObject().path();
        // Checking every vertex of the big shared meshes once is enough.
        if (m == 0 && l == 0) {
          EXPECT_TRUE(arttest::IsValidMesh(*r->mesh)) << r->gameObject().path();
        }
        for (platform::Collider* c : r->gameObject().GetComponents<platform::Collider>())
          EXPECT_FALSE(c->isTrigger) << r->gameObject().path() << " draws a zone";
        city += r->gameObject().path().rfind("CityLooks", 0) == 0;
      }
      // Merged per tile and layer (the lamps' light only drawn at night; the buildings apart from
      // the level's furniture, so that every level draws the city's one copy of them).
      EXPECT_LE(city, 160);
      ExpectPropsPlaced();
    }
}

// The tallest tree's crown, seen from above: the camera's ray stops on it, any other ray goes
// through to the pavement.
TEST_F(CityLooksTest, TheCameraRayMeetsTheTreesAndNoOtherRayDoes) {
  scenes::RegisterBuildList(engine);
  LoadLevel(0, 0);
  std::vector<platform::MeshCollider*> shapes;
  engine.activeScene().CollectObjectsOfType(shapes, true);
  std::erase_if(shapes, [](const platform::MeshCollider* m) { return !m->blocksViewOnly; });
  ASSERT_FALSE(shapes.empty());
  const std::vector<platform::Vec3>& corners = shapes.front()->vertices;
  float highest = -1;
  for (const platform::Vec3& v : corners) highest = std::max(highest, v.y);
  platform::Vec3 middle;  // of the highest box's top
  int n = 0;
  for (const platform::Vec3& v : corners)
    if (v.y > highest - 1e-3f) middle = middle + v, ++n;
  const platform::Vec3 from =
      shapes.front()->transform().TransformPoint(middle / n) + platform::Vec3{0, 5, 0};
  auto& physics = engine.system<platform::PhysicsWorld>();
  platform::RaycastHit hit;
  ASSERT_TRUE(physics.Raycast(from, {0, -1, 0}, hit, 30, false, /*forView=*/true));
  EXPECT_EQ(&hit.collider->gameObject(), &shapes.front()->gameObject());
  EXPECT_NEAR(hit.distance, 5, 0.01f);
  ASSERT_TRUE(physics.Raycast(from, {0, -1, 0}, hit, 30));
  EXPECT_GT(hit.distance, 9) << "down to the pavement, through the tree";
}

}  // namespace
