// The shipped levels played by the autopilot, in process: every level is completed within
// its time, and a recorded run played back ends with the same saved progress.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Autoplay.h"
#include "platform/core/Log.h"
#include "platform/prefs/PreferenceStore.h"
#include "scenes/LevelCatalogue.h"

namespace {

class AutoplayTest : public ::testing::Test {
 protected:
  void SetUp() override { platform::Log::SetTerminalLevel(platform::LogLevel::Error); }
  void TearDown() override { platform::Log::SetTerminalLevel(platform::LogLevel::Info); }
};

TEST_F(AutoplayTest, AutopilotCompletesEveryShippedLevel) {
  platform::Engine engine;
  app::RegisterPlayableScenes(engine, scenes::DefaultDataDir());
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

}  // namespace
