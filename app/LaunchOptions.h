// The launcher's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"

namespace app {

struct LaunchOptions {
  bool help = false;         // print the usage and stop
  bool version = false;      // print the version and stop
  bool checkLevels = false;  // check the level and city files and stop
  bool headless = false;
  long frames = 600;  // headless frames to run
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;     // empty: the platform's data folder
  std::filesystem::path dataDir;     // empty: the shipped data folder, wherever it was found
  bool autoplay = false;             // the autopilot plays (headless only)
  bool allLevels = false;            // autoplay every shipped level, not only the selected one
  std::optional<int> mode;           // start this mode's level directly, from 0 as printed
  std::optional<int> level;          // start this level directly, from 1 as printed
  std::filesystem::path recordFile;  // the driver's inputs are written here
  std::filesystem::path replayFile;  // recorded inputs drive instead of the autopilot
  std::filesystem::path remoteConfigFile;
  std::filesystem::path pushMessageFile;
  std::filesystem::path audioOutFile;  // the run's whole mix is written here as WAV
  // How a shown ad ends when no player is there to choose: "complete" or "skip".
  std::string adOutcome = "complete";
  // The lowest level the terminal shows; unset: warnings for driven runs, else information.
  std::optional<platform::LogLevel> logLevel;
  bool quiet = false;  // only errors and results on the terminal, no progress
  // One window frame saved as a PNG (--screenshot) or the window timed per quality level
  // (--bench-window), after the autopilot has played the chosen level for `at` seconds.
  std::filesystem::path screenshot;
  double benchSeconds = 0;
  int width = 1280, height = 720;  // --size WxH
  double at = 3;                   // --at: seconds of play before the frame
  std::optional<int> weather;      // --weather: preset index, from 0
  std::optional<int> season;       // --season: 0 spring, 1 summer, 2 autumn, 3 winter
  std::optional<int> quality;      // --quality: 0 low, 1 medium, 2 high
  bool debugDraw = false;          // --debug-draw: colliders drawn over the models
};

// The options, or nullopt with `error` set to one line saying what was wrong.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error);

// The lowest level of log line that the terminal shows for these options.
platform::LogLevel TerminalLogLevel(const LaunchOptions& options);

// $XDG_DATA_HOME/citybus (when it is an absolute path, as the XDG rules ask), else
// ~/.local/share/citybus, else ./citybus-data.
std::filesystem::path DefaultSaveDir();

// The one-paragraph synopsis printed after a bad option.
std::string Usage();
// The synopsis and what each option does, for --help.
std::string Help();

}  // namespace app
