// The launcher's options and its headless summary.
#include "app/Launcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/LaunchOptions.h"

namespace {

TEST(LaunchOptionsTest, BadOptionsGetOneClearErrorAndExitCode2) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  const Case cases[] = {
      {{"--frames"}, "--frames needs a frame count"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
      {{"--frames", "-5"}, "--frames needs a whole number of frames, not '-5'"},
      {{"--seed", "1.5"}, "--seed needs a whole non-negative number, not '1.5'"},
      {{"--save-dir", ""}, "--save-dir needs a folder"},
      {{"--fly"}, "unknown option '--fly'"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLauncher(c.args, out, err), 2) << c.message;
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "citybus: " + c.message);
    EXPECT_TRUE(out.str().empty());
  }
}

TEST(LaunchOptionsTest, SaveFolderFollowsXdgThenHome) {
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(app::DefaultSaveDir(), std::filesystem::path("/tmp/xdg/citybus"));
  unsetenv("XDG_DATA_HOME");
  setenv("HOME", "/home/player", 1);
  EXPECT_EQ(app::DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/citybus"));
}

TEST(LauncherTest, HeadlessRunPrintsOneSummaryLine) {
  auto dir = std::filesystem::temp_directory_path() / "citybus-launcher-test";
  std::filesystem::remove_all(dir);
  std::ostringstream out, err;
  int code = app::RunLauncher(
      {"--headless", "--frames", "90", "--seed", "7", "--save-dir", dir.string()}, out, err);
  EXPECT_EQ(code, 0);
  EXPECT_EQ(out.str().rfind("frames: 90, simulated seconds: 1.500, wall seconds: ", 0), 0u)
      << out.str();
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
  std::filesystem::remove_all(dir);
}

}  // namespace
