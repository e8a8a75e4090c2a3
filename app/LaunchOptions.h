// The launcher's command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct LaunchOptions {
  bool headless = false;
  long frames = 600;  // headless frames to run
  std::uint64_t seed = 1;
  std::filesystem::path saveDir;     // empty: the platform's data folder
  bool autoplay = false;             // the autopilot plays (headless only)
  bool allLevels = false;            // autoplay every shipped level, not only the selected one
  std::filesystem::path recordFile;  // the driver's inputs are written here
  std::filesystem::path replayFile;  // recorded inputs drive instead of the autopilot
  std::filesystem::path remoteConfigFile;
  std::filesystem::path pushMessageFile;
  // How a shown ad ends when no player is there to choose: "complete" or "skip".
  std::string adOutcome = "complete";
};

// The options, or nullopt with `error` set to one line saying what was wrong.
std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error);

// $XDG_DATA_HOME/citybus, else ~/.local/share/citybus, else ./citybus-data.
std::filesystem::path DefaultSaveDir();

std::string Usage();

}  // namespace app
