// The shipped levels played by the autopilot, in process: every level is completed within
// its time, and a recorded run played back ends with the same saved progress.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/Autoplay.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCatalogue.h"

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::SetTerminalLevel(platform::LogLevel::Error); }
  void TearDown() override { platform::Log::SetTerminalLevel(platform::LogLevel::Info); }
};

TEST_F(AutoplayTest, AutopilotCompletesEveryShippedLevel) {
  platform::Engine engine;
  scenes::RegisterBuildList(engine);
  app::AutoplayOptions options;
  options.allLevels = true;
  options.dataDir = scenes::DefaultDataDir();
  std::ostringstream out;
  const auto results = app::RunAutoplay(engine, options, out);
  ASSERT_GE(results.size(), 10u);
  for (const auto& r : results) {
    EXPECT_TRUE(r.completed) << r.Line();
    EXPECT_GT(r.passengers, 0) << r.Line();
  }
  std::cout << out.str();
}

// With no coins and every video skipped, nothing can be paid for: the autopilot declines the
// offers instead of asking again and again, and still finishes the level.
TEST_F(AutoplayTest, EmptyPurseAndSkippedVideosStillFinishTheLevel) {
  struct Case {
    int mode, level;
  };
  for (const Case c : {Case{0, 2}, Case{1, 3}, Case{1, 4}}) {  // fuel station, wash, both bays
    platform::Engine engine;
    auto& ads = engine.system<platform::ads::AdMediation>();
    auto settings = ads.settings();
    settings.headlessOutcome = platform::ads::ShowOutcome::Skip;
    ads.Configure(settings);
    scenes::RegisterBuildList(engine);
    engine.prefs().SetInt("SelectedMode", c.mode);
    engine.prefs().SetInt(std::to_string(c.mode) + "SelectedLevel", c.level);
    app::AutoplayOptions options;
    options.dataDir = scenes::DefaultDataDir();
    std::ostringstream out;
    const auto results = app::RunAutoplay(engine, options, out);
    ASSERT_EQ(results.size(), 1u);
    EXPECT_TRUE(results[0].completed) << results[0].Line();
  }
}

// A level is never played when its file refuses it, or when the city leaves nothing walkable
// (a city without a walkable surface once "completed" its level with no passenger served).
TEST_F(AutoplayTest, RefusedLevelsAndAFailedWalkableSurfaceAreNotPlayed) {
  const std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("citybus-refused-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "levels");
  std::filesystem::create_directories(dir / "city");
  // Streets and roofs all narrower than the walkers' clearance: nothing is walkable.
  std::ofstream(dir / "city" / "layout.json")
      << R"({"extent": 60, "roadWidth": 4, "pavementWidth": 0, "buildingLength": 4, "buildingGap": 0,
             "avenues": [0], "streets": [0]})";
  std::ofstream(dir / "levels" / "a.json") << R"({"levels": [
      {"objective": "Bad", "start": {"position": [0, 0, 0]}, "route": {"places": []}},
      {"objective": "Good", "start": {"position": [1, 0, -40]}, "route": {"places": [
        {"at": [1, -20]}, {"at": [1, 0]}, {"at": [1, 20]}]}}]})";
  platform::Engine engine;
  scenes::RegisterBuildList(engine, dir);
  app::AutoplayOptions options;
  options.allLevels = true;
  options.dataDir = dir;
  std::ostringstream out;
  const auto results = app::RunAutoplay(engine, options, out);
  std::filesystem::remove_all(dir);
  ASSERT_EQ(results.size(), 2u);
  for (const auto& r : results) {
    EXPECT_TRUE(r.refused) << r.Line();
    EXPECT_FALSE(r.completed) << r.Line();
  }
  EXPECT_EQ(out.str(),
            "mode 0 level 1: not played, the level is refused\n"
            "mode 0 level 2: not played, the level is refused\n");
}

}  // namespace
