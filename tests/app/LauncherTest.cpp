// The launcher's options and its headless summary.
#include "app/Launcher.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/LaunchOptions.h"
#include "city/DriveRecording.h"
#include "platform/core/Log.h"
#include "scenes/DataDir.h"

namespace {

// Each row goes through RunLauncher rather than the parser alone, so it covers mistakes in the
// option text as well as files and folders checked before a run. Three things must hold together:
// exit code 2, the expected first line on the error stream, and nothing on the output stream.
TEST(LaunchOptionsTest, BadOptionsGetOneClearErrorAndExitCode2) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Messages are written without the "citybus: " prefix, which the loop adds. Rows with several
  // options also fix which complaint is given: with both --record a and --replay b the answer is
  // about the combination, not about whether b can be read.
  const Case cases[] = {
      {{"--frames"}, "--frames needs a frame count"},
      {{"--frames", "ten"}, "--frames needs a whole number of frames, not 'ten'"},
      {{"--frames", "-5"}, "--frames needs a whole number of frames, not '-5'"},
      {{"--seed", "1.5"}, "--seed needs a whole non-negative number, not '1.5'"},
      {{"--save-dir", ""}, "--save-dir needs a folder"},
      {{"--fly"}, "unknown option '--fly'"},
      {{"--headless", "--all-levels"}, "--all-levels and --record need --autoplay"},
      {{"--headless", "--record", "r.txt"}, "--all-levels and --record need --autoplay"},
      {{"--autoplay"}, "--autoplay and --replay need --headless"},
      {{"--headless", "--autoplay", "--record", "a", "--replay", "b"},
       "--record and --replay cannot be used together"},
      {{"--record", ""}, "--record needs a file"},
      {{"--remote-config"}, "--remote-config needs a file"},
      {{"--ads", "maybe"}, "--ads needs complete or skip, not 'maybe'"},
      {{"--log-level", "loud"}, "--log-level needs error, warning or info, not 'loud'"},
      {{"--log-level"}, "--log-level needs error, warning or info"},
      {{"--mode", "-1"}, "--mode needs a mode number from 0, not '-1'"},
      {{"--level", "0"}, "--level needs a level number from 1, not '0'"},
      {{"--headless", "--autoplay", "--all-levels", "--mode", "1"},
       "--all-levels cannot be used with --mode or --level"},
      {{"--data-dir", ""}, "--data-dir needs a folder"},
      {{"--data-dir", "/nonexistent"}, "--data-dir /nonexistent holds no levels folder"},
      // Files and folders are checked at the start, not when they are first used.
      {{"--remote-config", "/nonexistent.json"}, "--remote-config /nonexistent.json: no such file"},
      {{"--push-message", "/"}, "--push-message /: not a file"},
      {{"--headless", "--autoplay", "--record", "/nonexistent/drive.txt"},
       "--record /nonexistent/drive.txt: no folder /nonexistent"},
      {{"--headless", "--autoplay", "--record", "/"}, "--record /: is a folder"},
      {{"--screenshot", "/nonexistent/shot.png"},
       "--screenshot /nonexistent/shot.png: no folder /nonexistent"},
      {{"--screenshot", "s.png", "--size", "640"}, "--size needs WxH, such as 640x360, not '640'"},
      {{"--screenshot", "s.png", "--size", "8x8"}, "--size needs WxH, such as 640x360, not '8x8'"},
      {{"--screenshot", "s.png", "--weather", "9"},
       "--weather needs a preset number from 0 to 8, not '9'"},
      {{"--screenshot", "s.png", "--season", "monsoon"},
       "--season needs spring, summer, autumn or winter, not 'monsoon'"},
      {{"--screenshot", "s.png", "--quality", "ultra"},
       "--quality needs low, medium or high, not 'ultra'"},
      {{"--screenshot", "s.png", "--at", "-1"}, "--at needs seconds from 0, not '-1'"},
      {{"--bench-window", "0"}, "--bench-window needs seconds above 0, not '0'"},
      {{"--bench-window"}, "--bench-window needs seconds above 0"},
      {{"--screenshot", "s.png", "--bench-window", "5"},
       "--screenshot and --bench-window cannot be used together"},
      {{"--screenshot", "s.png", "--headless"},
       "--screenshot and --bench-window open a window of their own"},
  };
  for (const Case& c : cases) {
    // Fresh streams for each row, so that the text of one refusal cannot satisfy or spoil the
    // check of the next.
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLauncher(c.args, out, err), 2) << c.message;
    // Only the first line is compared, so the launcher may print more after it. If there is no
    // newline, find returns npos and substr takes the whole text.
    EXPECT_EQ(err.str().substr(0, err.str().find('\n')), "citybus: " + c.message);
    EXPECT_TRUE(out.str().empty());
  }
}

// Calls the parser directly, so nothing is drawn and no window is needed. Names and numbers must
// end up as the same kind of index, whatever the case of the name's letters.
TEST(LaunchOptionsTest, ScreenshotOptionsTakeNamesOrNumbers) {
  std::string error;
  auto o = app::ParseLaunchOptions({"--screenshot", "s.png", "--size", "640x360", "--weather", "6",
                                    "--season", "Winter", "--quality", "1", "--at", "12.5"},
                                   error);
  ASSERT_TRUE(o) << error;
  EXPECT_EQ(o->screenshot, "s.png");
  EXPECT_EQ(o->width, 640);
  EXPECT_EQ(o->height, 360);
  EXPECT_EQ(o->weather, 6);
  // Seasons count from 0 in the order spring, summer, autumn, winter, so "Winter" gives 3. Quality
  // was given as the plain number 1 and is kept as it is.
  EXPECT_EQ(o->season, 3);
  EXPECT_EQ(o->quality, 1);
  EXPECT_DOUBLE_EQ(o->at, 12.5);
  // The result replaces the earlier one, so the checks below see only these options. "HIGH" is the
  // third of low, medium and high, counted from 0, and therefore becomes 2.
  o = app::ParseLaunchOptions({"--bench-window", "4", "--quality", "HIGH", "--debug-draw"}, error);
  ASSERT_TRUE(o) << error;
  EXPECT_DOUBLE_EQ(o->benchSeconds, 4);
  EXPECT_EQ(o->quality, 2);
  EXPECT_TRUE(o->debugDraw);
}

// 99 is well formed for both options, so the refusal has to come from looking the number up in the
// loaded levels. It still counts as a bad option, with exit code 2, and not as a failed run.
TEST(LaunchOptionsTest, ALevelTheCatalogueLacksIsRefusedWithExitCode2) {
  // The vector type is spelled out because a loop over nested braces alone could not deduce it.
  // Element 1 of each list is the option's name, which the expected message reuses.
  for (const auto& args : {std::vector<std::string>{"--headless", "--mode", "99"},
                           std::vector<std::string>{"--headless", "--level", "99"}}) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLauncher(args, out, err), 2);
    // The check stops after the second colon: for the first list the error must begin "citybus:
    // --mode 99: ", and the wording of the reason is left free.
    EXPECT_EQ(err.str().rfind("citybus: " + args[1] + " 99: ", 0), 0u) << err.str();
  }
}

// The rows with --fly and "--frames ten" would be refused with exit code 2 on their own. Here help
// or version must win, whether it comes after the bad option or stands alone.
TEST(LaunchOptionsTest, HelpAndVersionPrintToStdoutAndExitZeroWhateverElseIsGiven) {
  struct Case {
    std::vector<std::string> args;
    std::string start;
  };
  // CITYBUS_VERSION is joined to its neighbours as adjacent string literals, so the build has to
  // define it as a quoted string.
  const Case cases[] = {
      {{"--help"}, "usage: citybus "},
      {{"-h"}, "usage: citybus "},
      {{"--fly", "--help"}, "usage: citybus "},
      {{"--version"}, "citybus " CITYBUS_VERSION "\n"},
      {{"--frames", "ten", "--version"}, "citybus " CITYBUS_VERSION "\n"},
  };
  for (const Case& c : cases) {
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLauncher(c.args, out, err), 0) << c.args.back();
    // rfind with position 0 can match only at the very start, which makes this a "starts with"
    // test that does not search the rest of the text. The other tests here use the same form.
    EXPECT_EQ(out.str().rfind(c.start, 0), 0u) << out.str();
    EXPECT_TRUE(err.str().empty()) << err.str();
  }
}

// Three rules are ranked here. --quiet beats everything, an explicit --log-level beats the
// default, and the default is Info, or Warning once --autoplay or --replay drives.
TEST(LaunchOptionsTest, TerminalShowsWarningsWhenTheAutopilotDrivesUnlessAsked) {
  using platform::LogLevel;
  struct Case {
    std::vector<std::string> args;
    LogLevel lowest;
  };
  // The last row gives both --log-level info and --quiet and expects Error, which pins down their
  // rank. The replay file r.txt is not created, since only the options are parsed and the file's
  // contents play no part.
  const Case cases[] = {
      {{"--headless"}, LogLevel::Info},
      {{"--headless", "--autoplay"}, LogLevel::Warning},
      {{"--headless", "--replay", "r.txt"}, LogLevel::Warning},
      {{"--headless", "--autoplay", "--log-level", "info"}, LogLevel::Info},
      {{"--headless", "--log-level", "error"}, LogLevel::Error},
      {{"--headless", "--autoplay", "--quiet"}, LogLevel::Error},
      {{"--headless", "--log-level", "info", "--quiet"}, LogLevel::Error},
  };
  for (const Case& c : cases) {
    std::string error;
    const auto options = app::ParseLaunchOptions(c.args, error);
    ASSERT_TRUE(options) << error;
    EXPECT_EQ(app::TerminalLogLevel(*options), c.lowest) << c.args.back();
  }
}

// The steps go from the strongest source to the weakest: an absolute XDG_DATA_HOME, then a
// relative one, then none. HOME is set first because the last two answers are built from it.
TEST(LaunchOptionsTest, SaveFolderFollowsAnAbsoluteXdgThenHome) {
  // The last argument, 1, overwrites a value already in the environment; with 0 the answers would
  // depend on who runs the test.
  setenv("HOME", "/home/player", 1);
  setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
  EXPECT_EQ(app::DefaultSaveDir(), std::filesystem::path("/tmp/xdg/citybus"));
  // A relative XDG_DATA_HOME counts as if it were not set, as the XDG base directory rules ask.
  // Otherwise the save folder would move with the working directory.
  setenv("XDG_DATA_HOME", "relative/xdg", 1);
  EXPECT_EQ(app::DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/citybus"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(app::DefaultSaveDir(), std::filesystem::path("/home/player/.local/share/citybus"));
}

// A save folder of its own for one test, gone afterwards. CTest runs the tests side by side,
// and other builds' suites may run at the same time, so each gets its own folder.
struct SaveDir {
  // The test's name separates tests and the process id separates runs of the same test.
  // current_test_info is null outside a running test, so a SaveDir may only be made inside a test
  // body or fixture.
  std::filesystem::path path =
      std::filesystem::temp_directory_path() /
      ("citybus-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
       "-" + std::to_string(::getpid()));
  // Clears what an earlier process with the same id may have left, but does not create the folder.
  // A test that puts its own file there before launching has to create it first.
  SaveDir() { std::filesystem::remove_all(path); }
  ~SaveDir() { std::filesystem::remove_all(path); }
};

TEST(LauncherTest, HeadlessRunPrintsOneSummaryLine) {
  SaveDir save;
  const auto& dir = save.path;
  std::ostringstream out, err;
  int code = app::RunLauncher(
      {"--headless", "--frames", "90", "--seed", "7", "--save-dir", dir.string()}, out, err);
  EXPECT_EQ(code, 0);
  // 90 frames of 1/60 s make 1.500 simulated seconds. The comparison ends before the wall seconds,
  // which differ from run to run.
  EXPECT_EQ(out.str().rfind("frames: 90, simulated seconds: 1.500, wall seconds: ", 0), 0u)
      << out.str();
  // SaveDir leaves the folder uncreated, so finding the file also shows that the launcher made the
  // folder itself.
  EXPECT_TRUE(std::filesystem::exists(dir / "prefs.db"));
  std::ifstream log(dir / "citybus.log");
  std::string first;
  EXPECT_TRUE(std::getline(log, first) && first.rfind("[info] ", 0) == 0) << first;
}

TEST(LauncherTest, WithoutDisplayOrHeadlessItSaysInOneLineThatItRunsHeadless) {
  // Both variables are removed so that the test takes the same path on a desktop as on a machine
  // without a screen.
  unsetenv("DISPLAY");
  unsetenv("WAYLAND_DISPLAY");
  SaveDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunLauncher({"--frames", "2", "--save-dir", dir.path.string()}, out, err), 0);
  // The whole error text is compared, so any further warning on this stream would fail the test
  // too.
  EXPECT_EQ(err.str(),
            "citybus: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless for 2 "
            "frames\n");
  EXPECT_EQ(out.str().rfind("frames: 2, ", 0), 0u) << out.str();
}

TEST(LauncherTest, AutoplayPlaysTheSelectedLevelAndExitsZeroOnceCompleted) {
  SaveDir dir;
  // The recording goes into this folder, and --record is refused at the start when its folder is
  // not there.
  std::filesystem::create_directories(dir.path);
  std::ostringstream out, err;
  const int code = app::RunLauncher({"--headless", "--autoplay", "--save-dir", dir.path.string(),
                                     "--record", (dir.path / "drive.txt").string()},
                                    out, err);
  EXPECT_EQ(code, 0) << err.str();
  const std::string printed = out.str();
  EXPECT_EQ(printed.rfind("mode 0 level 1: completed, ", 0), 0u) << printed;
  // Exactly one newline: a single level gives a single result line. The output is not declared a
  // terminal here, so no progress text is expected before it.
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
  EXPECT_TRUE(std::filesystem::exists(dir.path / "drive.txt"));
}

// Passing true for outIsTerminal turns on the progress display, which a string stream would not
// get by itself.
TEST(LauncherTest, ChosenLevelPlaysDirectlyWithProgressOnATerminal) {
  SaveDir dir;
  std::ostringstream out, err;
  const int code = app::RunLauncher(
      {"--headless", "--autoplay", "--mode", "1", "--level", "2", "--save-dir", dir.path.string()},
      out, err, /*outIsTerminal=*/true);
  EXPECT_EQ(code, 0) << err.str();
  const std::string printed = out.str();
  // Each update starts with a carriage return and so overwrites the one before. "level 1 of 1"
  // counts the levels played in this run, which is why it says 1 although --level 2 was chosen.
  EXPECT_EQ(printed.rfind("\rlevel 1 of 1, 0 s simulated\rlevel 1 of 1, 1 s simulated", 0), 0u)
      << printed;
  // What follows the last carriage return is the final state of the line. It has to start with the
  // escape sequence that erases to the end of the line, or the tail of a longer progress text
  // would stay visible behind the result.
  const std::string result = printed.substr(printed.rfind('\r') + 1);
  EXPECT_EQ(result.rfind("\033[Kmode 1 level 2: completed, ", 0), 0u) << result;
  EXPECT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1);
}

TEST(LauncherTest, ReplayThatNeverDrivesEndsNotCompletedWithExitCode1) {
  SaveDir dir;
  std::filesystem::create_directories(dir.path);
  const auto idle = dir.path / "idle.txt";
  // A recording with its header and no driving input after it. The stream is a temporary, closed
  // at the end of this statement, so the file is complete before the launcher opens it.
  std::ofstream(idle) << DriveRecording::kHeader << "\nmode 0\nlevel 1\nseed 1\nversion "
                      << CITYBUS_VERSION << "\n";
  std::ostringstream out, err;
  EXPECT_EQ(
      app::RunLauncher({"--headless", "--replay", idle.string(), "--save-dir", dir.path.string()},
                       out, err),
      1);
  // The replay was accepted and ran, so the result goes to the output stream with exit code 1.
  // Code 2 is kept for input that is refused.
  EXPECT_NE(out.str().find("mode 0 level 1: not completed"), std::string::npos) << out.str();
}

TEST(LauncherTest, MissingRecordingIsOneClearErrorAndExitCode2) {
  SaveDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunLauncher({"--headless", "--replay", "/nonexistent/drive.txt", "--save-dir",
                              dir.path.string()},
                             out, err),
            2);
  EXPECT_EQ(err.str(), "citybus: --replay: /nonexistent/drive.txt cannot be read\n");
}

// A replay recorded on another level once played with warnings and exited 1; the header names
// the level, and a contradicting choice is refused at the start.
TEST(LauncherTest, ReplayOfAnotherLevelIsRefusedAtTheStart) {
  SaveDir dir;
  std::filesystem::create_directories(dir.path);
  const auto file = dir.path / "drive.txt";
  // The recording names mode 0 level 3, and each case below contradicts just one of the two
  // numbers.
  std::ofstream(file) << DriveRecording::kHeader << "\nmode 0\nlevel 3\nseed 4\nversion "
                      << CITYBUS_VERSION << "\n";
  const std::string name = file.string();
  // An option that is left out takes its value from the recording, so --mode 1 alone is reported
  // as "mode 1 level 3" and --level 2 alone as "mode 0 level 2".
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"--mode", "1"}, " was recorded on mode 0 level 3, not on mode 1 level 3"},
      {{"--level", "2"}, " was recorded on mode 0 level 3, not on mode 0 level 2"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"--headless", "--replay", name, "--save-dir",
                                     dir.path.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    std::ostringstream out, err;
    EXPECT_EQ(app::RunLauncher(args, out, err), 2);
    EXPECT_EQ(err.str(), "citybus: --replay " + name + c.error + "\n");
    EXPECT_TRUE(out.str().empty());
  }
}

// Runs the check on three sets of data: the default one, a folder with a bad level file and no
// city file, and a folder whose files are well formed but do not fit each other.
TEST(LauncherTest, CheckLevelsSaysWhetherAnyFileIsRefused) {
  SaveDir dir;
  std::ostringstream out, err;
  EXPECT_EQ(app::RunLauncher({"--check-levels"}, out, err), 0) << err.str();
  EXPECT_EQ(out.str().rfind("checked 2 level files and the city file: 0 refused, 0 problems", 0),
            0u)
      << out.str();

  std::filesystem::create_directories(dir.path / "levels");
  std::ofstream(dir.path / "levels" / "a.json") << "{\"levels\": [{\"objective\": 1}]}";
  // Empties the text of the previous check, since the launcher appends to the same stream.
  out.str("");
  EXPECT_EQ(app::RunLauncher({"--check-levels", "--data-dir", dir.path.string()}, out, err), 1);
  EXPECT_NE(out.str().find(": 2 refused, "), std::string::npos) << out.str();  // and the city

  // A good file, but its terminal lies past the edge of a small city.
  std::filesystem::create_directories(dir.path / "city");
  // The third place, at z 150, is beyond the extent of 100, while the start at z -80 raises no
  // problem. The message counts places from 0 and so calls it places[2].
  std::ofstream(dir.path / "city" / "layout.json") << R"({"extent": 100, "avenues": [0],
                                                         "streets": [0]})";
  std::ofstream(dir.path / "levels" / "a.json") << R"({"levels": [{"objective": "x",
      "start": {"position": [5, 0, -80]}, "route": {"places": [{"at": [5, -40]}, {"at": [5, 0]},
      {"at": [5, 150]}]}}]})";
  // Has to exist before the next check to catch its messages, and comes after the earlier two, so
  // that theirs are not in it.
  platform::CaptureLog log;
  out.str("");
  EXPECT_EQ(app::RunLauncher({"--check-levels", "--data-dir", dir.path.string()}, out, err), 1);
  // Compared in full: the city file now passes, leaving the level file as the one refusal, and a
  // count of 1 is written "1 problem" without the plural s.
  EXPECT_EQ(out.str(), "checked 1 level files and the city file: 1 refused, 1 problem\n");
  EXPECT_TRUE(
      log.Contains("Level file a.json refused: levels[0].route.places[2].at lies outside "
                   "the city (extent 100 m); mode 0 level 1 is not played"));
}

// The shipped levels with one bad file beside them: the level played is completed, but the run
// still fails, since a refused file is a fault to fix.
TEST(LauncherTest, AutoplayExitsNonZeroWhenAFileWasRefused) {
  SaveDir dir;
  std::filesystem::create_directories(dir.path);
  // Works on a copy so that the bad file never reaches the shipped data. The parent folder is
  // created first because copy makes only the last folder of the target path.
  std::filesystem::copy(scenes::DefaultDataDir(), dir.path / "data",
                        std::filesystem::copy_options::recursive);
  std::ofstream(dir.path / "data" / "levels" / "z_bad.json") << "{\"levels\": [{\"tiem\": 1}]}";
  std::ostringstream out, err;
  EXPECT_EQ(app::RunLauncher({"--headless", "--autoplay", "--data-dir",
                              (dir.path / "data").string(), "--save-dir", dir.path.string()},
                             out, err),
            1);
  // The level itself still reports completion, so the exit code of 1 can only be told apart from a
  // lost level by reading this line.
  EXPECT_EQ(out.str().rfind("mode 0 level 1: completed, ", 0), 0u) << out.str();
}

}  // namespace
