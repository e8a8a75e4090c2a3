// A recorded autoplay run played back with the same seed ends in the same state: the same
// results, the same saved progress and the same log.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/Autoplay.h"
#include "platform/core/Log.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCatalogue.h"

namespace {

struct RunEnd {
  std::vector<std::string> results;
  std::vector<std::string> log;
  std::vector<std::string> prefs;
};

// The keys a level's play writes: coins, unlocks, checkpoints and the save point.
const char* const kKeys[] = {"Coins", "1UnlockedLevel", "PathIndex", "Save", "X", "Y", "Z", "YR"};

RunEnd Play(std::shared_ptr<const DriveRecording> replay, DriveRecording* record) {
  platform::CaptureLog log;
  platform::EngineOptions seeded;
  seeded.seed = 11;
  platform::Engine engine(seeded);
  scenes::RegisterBuildList(engine);
  engine.prefs().SetInt("SelectedMode", 1);
  engine.prefs().SetInt("1SelectedLevel", 4);  // the busiest level
  engine.prefs().SetInt("1UnlockedLevel", 4);
  app::AutoplayOptions options;
  options.dataDir = scenes::DefaultDataDir();
  options.replay = std::move(replay);
  options.record = record;
  std::ostringstream out;
  RunEnd end;
  for (const auto& r : app::RunAutoplay(engine, options, out)) end.results.push_back(r.Line());
  for (const char* key : kKeys)
    end.prefs.push_back(std::string(key) + "=" + engine.prefs().GetString(key) + "/" +
                        std::to_string(engine.prefs().GetInt(key)) + "/" +
                        std::to_string(engine.prefs().GetFloat(key)));
  // The analytics start-up finishes off the main thread, so its line has no fixed place.
  for (const auto& line : log.Lines())
    if (line.text != "Enabling data collection.") end.log.push_back(line.text);
  return end;
}

TEST(ReplayTest, RecordedRunReplaysToTheSameEnd) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  DriveRecording recording;
  const RunEnd recorded = Play(nullptr, &recording);
  ASSERT_EQ(recorded.results.size(), 1u);
  ASSERT_NE(recorded.results[0].find(": completed"), std::string::npos) << recorded.results[0];
  ASSERT_GT(recording.size(), 0u);

  auto file = std::filesystem::temp_directory_path() / "citybus-replay-test.rec";
  std::string error;
  ASSERT_TRUE(recording.Save(file, error)) << error;
  auto loaded = DriveRecording::Load(file, error);
  std::filesystem::remove(file);
  ASSERT_TRUE(loaded) << error;

  const RunEnd replayed = Play(std::make_shared<const DriveRecording>(std::move(*loaded)), nullptr);
  EXPECT_EQ(replayed.results, recorded.results);
  EXPECT_EQ(replayed.prefs, recorded.prefs);
  EXPECT_EQ(replayed.log, recorded.log);
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
}

TEST(ReplayTest, DamagedRecordingIsRefusedNamingTheLine) {
  auto file = std::filesystem::temp_directory_path() / "citybus-bad.rec";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"not a recording\n", "line 1: not a drive recording"},
      {std::string(DriveRecording::kHeader) + "\n12\t0x1p-1\t0\t0\t0\n-3\t0\t0\t0\t0\n",
       "line 3: not a recorded frame"},
      {std::string(DriveRecording::kHeader) + "\n5\tfast\t0\t0\t0\n",
       "line 2: not a recorded frame"},
      {std::string(DriveRecording::kHeader) + "\n5\tnan\t0\t0\t0\n",
       "line 2: not a recorded frame"},
      {std::string(DriveRecording::kHeader) + "\n5\t0\t0\t0\t2\n", "line 2: not a recorded frame"},
  };
  for (const Case& c : cases) {
    std::ofstream(file) << c.text;
    std::string error;
    EXPECT_FALSE(DriveRecording::Load(file, error)) << c.text;
    EXPECT_EQ(error, file.string() + " " + c.error);
  }
  std::filesystem::remove(file);
}

TEST(ReplayTest, RecordingKeepsOnlyFramesThatChangeSomething) {
  DriveRecording recording;
  DriverFrame coast;
  DriverFrame gas;
  gas.input.throttle = 0.5f;
  DriverFrame tap = gas;
  tap.taps = {"Canvas/ObjectiveScreen/OkButton"};
  recording.Record(1, coast);
  recording.Record(2, coast);
  recording.Record(3, gas);
  recording.Record(4, tap);  // a tap is kept even when the pedals stay
  recording.Record(5, gas);
  EXPECT_EQ(recording.size(), 3u);
  EXPECT_EQ(recording.At(2), nullptr);
  ASSERT_NE(recording.At(4), nullptr);
  EXPECT_EQ(recording.At(4)->taps, tap.taps);
  EXPECT_EQ(recording.At(5), nullptr);
}

}  // namespace
