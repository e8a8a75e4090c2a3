// Navigation over a walkable surface carved from level geometry: paths, agents, caching.
#include "platform/navigation/NavigationSystem.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/navigation/NavMeshBudget.h"
#include "platform/navigation/NavMeshSurface.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

using namespace platform;

namespace {

// A 40 m square street with a 10 m block of houses in the middle and a parked car beside it.
void BuildLevel(Scene& scene) {
  GameObject& level = scene.CreateObject("Level");
  level.AddComponent<NavMeshSurface>();
  GameObject& street = scene.CreateObject("Street", &level);
  street.AddComponent<MeshCollider>().AddQuad(-20, -20, 20, 20);
  GameObject& block = scene.CreateObject("Block", &level);
  block.transform().SetPosition({0, 3, 0});
  block.AddComponent<BoxCollider>().size = {10, 6, 10};
  GameObject& car = scene.CreateObject("Car", &level);  // moves, so it is no obstacle
  car.transform().SetPosition({-15, 1, -15});
  car.AddComponent<Rigidbody>();
  car.AddComponent<BoxCollider>().size = {4, 2, 8};
}

bool InsideBlock(Vec3 p) {
  return std::fabs(p.x) < 5 && std::fabs(p.z) < 5;
}

class NavigationTest : public ::testing::Test {
 protected:
  Engine engine;
  void SetUp() override {
    engine.AddScene("Level", BuildLevel);
    engine.LoadSceneNow(0);
  }
  NavigationSystem& nav() { return engine.system<NavigationSystem>(); }
  NavMeshAgent& Agent(Vec3 at, float speed) {
    GameObject& o = engine.activeScene().CreateObject("Walker");
    o.transform().SetPosition(at);
    NavMeshAgent* agent = nullptr;
    engine.Build([&] { agent = &o.AddComponent<NavMeshAgent>(); });
    agent->speed = speed;
    return *agent;
  }
};

TEST_F(NavigationTest, PathGoesAroundTheBlockFromStartToDestination) {
  ASSERT_TRUE(nav().hasMesh());
  std::vector<Vec3> corners = nav().FindPath({-12, 0, 0}, {12, 0, 0});
  ASSERT_GE(corners.size(), 3u);  // a straight line would cross the block
  EXPECT_NEAR(Distance(corners.front(), {-12, 0, 0}), 0, 0.3f);
  EXPECT_NEAR(Distance(corners.back(), {12, 0, 0}), 0, 0.3f);
  for (std::size_t i = 0; i + 1 < corners.size(); ++i)
    for (float t = 0; t <= 1; t += 0.05f)
      EXPECT_FALSE(InsideBlock(Lerp(corners[i], corners[i + 1], t))) << "segment " << i;
}

TEST_F(NavigationTest, UnreachableRoofLeadsToTheNearestStreetPointAndCarsCutNoHoles) {
  std::vector<Vec3> corners = nav().FindPath({-12, 0, 0}, {0, 6, 0});
  ASSERT_FALSE(corners.empty());
  EXPECT_NEAR(corners.back().y, 0, 0.3f);
  EXPECT_LT(Distance(corners.back(), {-5, 0, 0}), 1.5f);
  Vec3 p;
  EXPECT_TRUE(nav().SamplePosition({-15, 0, -15}, p, 1));
  EXPECT_NEAR(p.y, 0, 0.3f);
}

TEST_F(NavigationTest, AgentWalksThePathAtItsSpeedAndStopsAtTheDestination) {
  NavMeshAgent& agent = Agent({-12, 0, -12}, 3);
  ASSERT_TRUE(agent.SetDestination({12, 1.5f, 12}));  // a bus door above the street
  ASSERT_TRUE(agent.hasPath());
  float total = agent.remainingDistance();
  EXPECT_GT(total, Distance(Vec3{-12, 0, -12}, Vec3{12, 0, 12}));
  engine.RunFor(2);
  EXPECT_NEAR(total - agent.remainingDistance(), 6, 0.2f);
  EXPECT_NEAR(Distance(agent.path().corners.front(), agent.transform().position()), 0, 1e-3f);
  engine.RunFor(20);
  EXPECT_NEAR(Distance(agent.transform().position(), {12, 0, 12}), 0, 0.3f);
  EXPECT_EQ(agent.velocity().Length(), 0);
}

TEST_F(NavigationTest, StandingAgentStillReportsItsPathCorners) {
  NavMeshAgent& agent = Agent({-12, 0, 0}, 0);
  ASSERT_TRUE(agent.SetDestination({12, 0, 0}));
  engine.RunFor(1);
  EXPECT_NEAR(agent.transform().position().x, -12, 1e-4f);
  EXPECT_GE(agent.path().corners.size(), 3u);
}

TEST_F(NavigationTest, ReloadingTheLevelReusesItsSurface) {
  std::size_t builds = NavigationSystem::buildsDone();
  engine.LoadSceneNow(0);
  EXPECT_TRUE(nav().hasMesh());
  EXPECT_EQ(NavigationSystem::buildsDone(), builds);
}

TEST_F(NavigationTest, WithoutGeometryThereIsOneErrorAndNoPath) {
  CaptureLog log;
  Engine bare;
  GameObject& empty = bare.activeScene().CreateObject("Empty");
  bare.Build([&] { empty.AddComponent<NavMeshSurface>(); });
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(bare.system<NavigationSystem>().hasMesh());
  EXPECT_TRUE(bare.system<NavigationSystem>().FindPath({}, {1, 0, 1}).empty());
}

// A bake is read instead of carving only when it holds the surface of this very geometry;
// missing, stale or damaged, it gets one line and is carved and baked again.
TEST(NavMeshBakeTest, BakeIsReadWhenItFitsAndRebuiltWhenMissingStaleOrDamaged) {
  const auto dir =
      std::filesystem::temp_directory_path() / ("citybus-bake-test-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "walkable.navmesh";
  CaptureLog log;
  // Each load is a process's first: the run's own cache is forgotten.
  auto load = [&](float blockX) {
    NavigationSystem::ForgetBuilds();
    log.Clear();
    Engine engine;
    Scene& scene = engine.activeScene();
    const std::size_t before = NavigationSystem::buildsDone();
    engine.Build([&] {
      GameObject& level = scene.CreateObject("Level");
      level.AddComponent<NavMeshSurface>().bakeFile = file;
      scene.CreateObject("Street", &level).AddComponent<MeshCollider>().AddQuad(-20, -20, 20, 20);
      GameObject& block = scene.CreateObject("Block", &level);
      block.transform().SetPosition({blockX, 3, 0});
      block.AddComponent<BoxCollider>().size = {10, 6, 10};
    });
    std::vector<Vec3> path = engine.system<NavigationSystem>().FindPath({0, 0, -15}, {0, 0, 15});
    EXPECT_GE(path.size(), 3u);  // around the block, carved or read
    return NavigationSystem::buildsDone() - before;
  };
  EXPECT_EQ(load(0), 1u);  // none yet
  EXPECT_EQ(log.Count(LogLevel::Info), 1);
  EXPECT_TRUE(std::filesystem::exists(file));
  EXPECT_EQ(load(0), 0u);  // read
  EXPECT_EQ(log.Lines().size(), 0u);
  EXPECT_EQ(load(1), 1u);  // the block moved: stale
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(load(1), 0u);
  {
    std::fstream damage(file, std::ios::in | std::ios::out | std::ios::binary);
    damage.seekp(200);
    damage.put('\x5a');
  }
  EXPECT_EQ(load(1), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  std::filesystem::resize_file(file, 30);
  EXPECT_EQ(load(1), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_EQ(load(1), 0u);
  std::filesystem::remove_all(dir);
  EXPECT_EQ(load(1), 1u);  // its folder gone: carved, and one line that it was not baked
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  NavigationSystem::ForgetBuilds();
}

// A level ten times the shipped city once took 2.5 GB to carve; over the budget it is refused
// before Recast allocates anything.
TEST_F(NavigationTest, GroundOverTheMemoryBudgetIsRefusedBeforeCarving) {
  CaptureLog log;
  Engine bare;
  GameObject& huge = bare.activeScene().CreateObject("Huge");
  bare.Build([&] {
    huge.AddComponent<MeshCollider>().AddQuad(-2666, -2666, 2666, 2666);
    huge.AddComponent<NavMeshSurface>();
  });
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(bare.system<NavigationSystem>().hasMesh());
  EXPECT_TRUE(log.Contains("over the budget of 256 MB"));
  EXPECT_GT(NavMeshCarveBytes(5332, 5332, NavMeshBuildSettings{}), kNavMeshBudgetBytes);
}

}  // namespace
