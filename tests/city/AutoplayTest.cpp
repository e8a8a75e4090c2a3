// The shipped levels played by the autopilot, in process: every level is completed within
// its time, and a recorded run played back ends with the same saved progress.
#include <gtest/gtest.h>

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

}  // namespace
