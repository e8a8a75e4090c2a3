// Route guidance: the checkpoint line, checkpoint removal with "PathIndex", the save point, and
// the guidance line's retargeting and lookup.
#include <gtest/gtest.h>

#include <cmath>

#include "BusFixture.h"
#include "bus/NaveMeshLineRendererPath.h"
#include "bus/PathHelper.h"
#include "bus/PathVizualizer.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/LineRenderer.h"

using namespace platform;

namespace bustest {
namespace {

// Checks the two guides that lead the driver: a line through a list of checkpoints, and a line
// along the navigation path to one destination. The checkpoint tests build a row of zones, put the
// bus into one and read the remaining list, the stored index and the drawn points. The navigation
// tests give the guide a destination, move the bus and compare the ends and corners of the line
// with where they stand.
constexpr Vec3 kAway{0, 0, -100};

class RouteGuidanceTest : public BusFixture {
 protected:
  PathVizualizer* line = nullptr;
  LineRenderer* drawn = nullptr;
  std::vector<PathHelper*> checkpoints;

  // Checkpoints 30 m apart along +z, and the line through them.
  void BuildRoute(int count, bool saving = false) {
    // The zones go into pathMain in driving order, at z 30, 60, 90 and so on. The order is what
    // gives a checkpoint its index and decides which ones count as passed before it.
    BuildLevel([&] {
      auto& obj = Make("CheckpointLine");
      drawn = &obj.AddComponent<LineRenderer>();
      line = &obj.AddComponent<PathVizualizer>();
      line->lineRenderer = drawn;
      line->Player = bus;
      for (int i = 0; i < count; ++i) {
        auto& zone = Zone("Checkpoint" + std::to_string(i), {0, 0, 30.0f * (i + 1)}, {8, 4, 2});
        checkpoints.push_back(&zone.AddComponent<PathHelper>());
        checkpoints.back()->isSaveGame = saving;
        line->pathMain.push_back(zone);
      }
    });
    PlaceBus(kAway);
  }
  // Puts the bus straight into one checkpoint without visiting those before it, so a test can skip
  // some.
  void Pass(int index) {
    PlaceBus(checkpoints[static_cast<std::size_t>(index)]->transform().position());
  }
  static int PathIndex() { return GameConfiguration::GetIntegerKeyValue("PathIndex"); }
};

// Three checkpoints give three points: the bus and the first two. Every point is drawn at height
// 30, whatever the height of the bus or the zone.
TEST_F(RouteGuidanceTest, LineRunsHighFromTheBusThroughAllButTheLastCheckpoint) {
  BuildRoute(3);
  bus->transform().SetPosition({5, 1, -20});
  engine.Step();
  ASSERT_EQ(drawn->positionCount(), 3);
  EXPECT_EQ(drawn->GetPosition(0), (Vec3{5, 30, -20}));
  EXPECT_EQ(drawn->GetPosition(1), (Vec3{0, 30, 30}));
  EXPECT_EQ(drawn->GetPosition(2), (Vec3{0, 30, 60}));
}

// Passing index 2 also drops the skipped indices 0 and 1, so 5 - 3 leaves two entries, and the
// fourth checkpoint becomes the first.
TEST_F(RouteGuidanceTest, PassingTheThirdFirstRemovesThreeAndStoresIndexTwo) {
  BuildRoute(5);
  Pass(2);
  EXPECT_EQ(PathIndex(), 2);
  ASSERT_EQ(line->pathMain.size(), 2u);
  EXPECT_EQ(line->pathMain[0].get(), &checkpoints[3]->gameObject());
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(checkpoints[i]->gameObject().activeSelf());
  EXPECT_TRUE(log.Contains("CheckpointLine"));
  engine.Step();
  EXPECT_EQ(drawn->positionCount(), 2);  // two left: the bus and the first of them
  // A checkpoint without isSaveGame must leave no trace of a save point in the preferences.
  EXPECT_FALSE(engine.prefs().HasKey("Save"));
  EXPECT_FALSE(engine.prefs().HasKey("X"));
}

TEST_F(RouteGuidanceTest, PassingTheLastSwitchesTheLineOff) {
  BuildRoute(2);
  Pass(0);
  EXPECT_TRUE(line->gameObject().activeSelf());
  Pass(1);
  // The index is the position in the list as it stands now, not the original number: after the
  // first removal the second checkpoint is at 0.
  EXPECT_EQ(PathIndex(), 0);
  EXPECT_TRUE(line->pathMain.empty());
  EXPECT_FALSE(line->gameObject().activeSelf());
}

TEST_F(RouteGuidanceTest, OnlyTheBusPassesACheckpoint) {
  BuildRoute(2);
  engine.Build([&] {
    auto& car = Make("Car");
    car.SetTag("TrafficCar");
    // The car has a body and a collider and stands right in the zone, so only its tag sets it
    // apart from a vehicle that counts.
    car.AddComponent<Rigidbody>().isKinematic = true;
    car.AddComponent<BoxCollider>();
    car.transform().SetPosition(checkpoints[0]->transform().position());
  });
  engine.RunFrames(3);
  EXPECT_EQ(line->pathMain.size(), 2u);
  EXPECT_TRUE(checkpoints[0]->gameObject().activeSelf());
}

// An index left by an earlier level or run must not decide what a checkpoint outside the
// list removes.
TEST_F(RouteGuidanceTest, CheckpointOutsideTheListRemovesNothing) {
  BuildRoute(4);
  // With four entries, a removal that trusted this stored 3 would empty the whole list and switch
  // the line off.
  GameConfiguration::SetIntegerKeyValue("PathIndex", 3);
  GameObject* stray = nullptr;
  engine.Build([&] { stray = &Zone("Stray", {50, 0, 0}, {8, 4, 2}); });
  line->RemoveFromList(*stray);
  EXPECT_EQ(line->pathMain.size(), 4u);
  EXPECT_EQ(PathIndex(), 3);
  EXPECT_TRUE(line->gameObject().activeSelf());
}

// The only checkpoint is also the last, so the pose is stored even on the pass that empties the
// list. The heading is kept in degrees under its own key, YR.
TEST_F(RouteGuidanceTest, SavingCheckpointStoresThePoseOfTheBus) {
  BuildRoute(1, true);
  bus->transform().SetEulerAngles({0, 270, 0});
  Pass(0);
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("Save"), "Yes");
  Vec3 at = bus->transform().position();
  EXPECT_FLOAT_EQ(GameConfiguration::GetFloatKeyValue("X"), at.x);
  EXPECT_FLOAT_EQ(GameConfiguration::GetFloatKeyValue("Y"), at.y);
  EXPECT_FLOAT_EQ(GameConfiguration::GetFloatKeyValue("Z"), at.z);
  EXPECT_NEAR(GameConfiguration::GetFloatKeyValue("YR"), 270, 0.01);
}

TEST_F(RouteGuidanceTest, GuidanceLineFindsTheBusFirstAndWaitsForADestination) {
  NaveMeshLineRendererPath* guide = nullptr;
  NavMeshAgent* agent = nullptr;
  BuildLevel([&] {
    auto& obj = Make("Guide");
    agent = &obj.AddComponent<NavMeshAgent>();
    // At speed 0 the agent does not walk by itself; the position checked below comes from the
    // guide following the bus.
    agent->speed = 0;
    obj.AddComponent<LineRenderer>();
    guide = &obj.AddComponent<NaveMeshLineRendererPath>();
    guide->offSet = {0, 2, 0};
  });
  engine.Step();
  EXPECT_EQ(guide->Player.get(), bus);
  EXPECT_EQ(guide->transform().position(), (Vec3{}));  // no destination yet: untouched

  // The lookup of the bus must work even while the agent is disabled; only moving and drawing wait
  // for it.
  agent->SetEnabled(false);
  guide->Player = nullptr;
  engine.Step();
  EXPECT_EQ(guide->Player.get(), bus);  // keeps looking the bus up
  GameObject& target = Make("Target");
  guide->ResetDestination(target);
  bus->transform().SetPosition({3, 0, 4});
  engine.Step();
  EXPECT_EQ(guide->transform().position(), (Vec3{}));  // a disabled agent draws nothing

  agent->SetEnabled(true);
  engine.Step();
  // The position of the bus plus offSet: (3, 0, 4) + (0, 2, 0).
  EXPECT_EQ(guide->transform().position(), (Vec3{3, 2, 4}));
}

// The line follows the street path: around a block standing between the bus and the stop.
TEST_F(RouteGuidanceTest, GuidanceLineDrawsTheCornersOfThePathAroundABlock) {
  NaveMeshLineRendererPath* guide = nullptr;
  LineRenderer* drawnPath = nullptr;
  GameObject* target = nullptr;
  BuildLevel([&] {
    auto& city = Make("City");
    city.AddComponent<NavMeshSurface>();
    // The street is 60 m square and the block covers 10 by 10 m at its centre. The way from z -20
    // to z 20 along x 0 therefore runs into it, and a valid path needs at least one corner between
    // its ends.
    Make("Street", &city).AddComponent<MeshCollider>().AddQuad(-30, -30, 30, 30);
    auto& block = Make("Block", &city);
    block.transform().SetPosition({0, 3, 0});
    block.AddComponent<BoxCollider>().size = {10, 6, 10};
    auto& obj = Make("Guide");
    obj.AddComponent<NavMeshAgent>().speed = 0;
    drawnPath = &obj.AddComponent<LineRenderer>();
    guide = &obj.AddComponent<NaveMeshLineRendererPath>();
    target = &Make("Stop");
    target->transform().SetPosition({0, 0, 20});
  });
  bus->transform().SetPosition({0, 0, -20});
  engine.RunFrames(2);
  guide->ResetDestination(*target);
  engine.RunFrames(3);
  EXPECT_EQ(guide->transform().position(), bus->transform().position());
  const auto& corners = drawnPath->positions();
  ASSERT_GE(corners.size(), 3u);  // the straight way crosses the block
  EXPECT_NEAR(Distance(corners.front(), {0, 0, -20}), 0, 0.5f);
  EXPECT_NEAR(Distance(corners.back(), {0, 0, 20}), 0, 0.5f);
  // A corner may lie beside the block with one coordinate under 5; only both under 5 would put it
  // inside.
  for (const Vec3& c : corners) EXPECT_FALSE(std::fabs(c.x) < 5 && std::fabs(c.z) < 5);
}

// The line is searched again only when needed, but never shows a way to an old destination,
// and always starts at the bus.
TEST_F(RouteGuidanceTest, GuidanceLineFollowsANewDestinationAtOnceAndStartsAtTheBus) {
  NaveMeshLineRendererPath* guide = nullptr;
  LineRenderer* drawnPath = nullptr;
  GameObject* first = nullptr;
  GameObject* second = nullptr;
  BuildLevel([&] {
    auto& city = Make("City");
    city.AddComponent<NavMeshSurface>();
    Make("Street", &city).AddComponent<MeshCollider>().AddQuad(-30, -30, 30, 30);
    auto& obj = Make("Guide");
    obj.AddComponent<NavMeshAgent>().speed = 0;
    drawnPath = &obj.AddComponent<LineRenderer>();
    guide = &obj.AddComponent<NaveMeshLineRendererPath>();
    first = &Make("FirstStop");
    first->transform().SetPosition({0, 0, 20});
    second = &Make("SecondStop");
    second->transform().SetPosition({20, 0, 0});
  });
  bus->transform().SetPosition({0, 0, -20});
  engine.RunFrames(2);
  guide->ResetDestination(*first);
  engine.RunFrames(2);
  EXPECT_NEAR(Distance(drawnPath->positions().back(), {0, 0, 20}), 0, 0.5f);

  guide->ResetDestination(*second);
  // A single step has to be enough: a changed destination forces a new search at once, even though
  // the bus has not moved.
  engine.Step();
  EXPECT_NEAR(Distance(drawnPath->positions().back(), {20, 0, 0}), 0, 0.5f);

  // The moves are 0.4, 0.4 and 4.2 m. A line still starting at z -20 would pass the first check
  // within the 0.5 tolerance, but be 0.8 m off at -19.2 and fail there, so small moves must not
  // add up unnoticed.
  for (float z : {-19.6f, -19.2f, -15.0f}) {  // creeping forward, then a few metres on
    bus->transform().SetPosition({0, 0, z});
    engine.RunFrames(2);
    EXPECT_NEAR(Distance(drawnPath->positions().front(), {0, 0, z}), 0, 0.5f);
    EXPECT_NEAR(Distance(drawnPath->positions().back(), {20, 0, 0}), 0, 0.5f);
  }
}

}  // namespace
}  // namespace bustest
