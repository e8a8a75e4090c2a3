// Headless autoplay: plays the selected level, or every shipped level, with the autopilot at
// the wheel (or a recorded drive played back), and reports each level on one line.
#pragma once

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "city/DriveRecording.h"
#include "platform/core/Engine.h"

namespace app {

struct LevelResult {
  int mode = 0;
  int level = 0;  // from 0; printed from 1, as players count
  bool completed = false;
  bool refused = false;    // never played: its level file or its city was refused
  double seconds = 0;      // simulated, from the level's start to its end
  int passengers = 0;      // boarded the bus
  int coins = 0;           // balance change over the level
  double wallSeconds = 0;  // spent playing, the scene's building left out
  long divergedAt = -1;    // the frame where a replay parted from its recording, if it did
  std::string Line() const;
};

struct AutoplayOptions {
  bool allLevels = false;
  std::filesystem::path dataDir;
  // Drive from this recording instead of the autopilot.
  std::shared_ptr<const DriveRecording> replay;
  // Every driver decision goes here when set.
  DriveRecording* record = nullptr;
  double overtime = 60;  // s past a level's time limit before the run gives up on it
  // A live "level n of N" line with the simulated time, for a terminal; each result line
  // replaces it.
  bool progress = false;
};

// Plays on an engine with the build's scene list (scenes::RegisterBuildList); prints each level's
// line.
std::vector<LevelResult> RunAutoplay(platform::Engine& engine, const AutoplayOptions& options,
                                     std::ostream& out);

}  // namespace app
