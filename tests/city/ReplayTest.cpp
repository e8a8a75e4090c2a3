// A recorded autoplay run played back with the same seed ends in the same state: the same
// results, the same saved progress and the same log.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "app/Autoplay.h"
#include "platform/core/Log.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCatalogue.h"

namespace {

struct RunEnd {
  std::vector<std::string> results;
  std::vector<std::string> log;
  std::vector<std::string> prefs;
  long divergedAt = -1;
};

// The keys a level's play writes: coins, unlocks, checkpoints and the save point.
const char* const kKeys[] = {"Coins", "1UnlockedLevel", "PathIndex", "Save", "X", "Y", "Z", "YR"};

// `watched`: someone sees and hears the run, as in a window; else it is as headless autoplay.
RunEnd Play(std::shared_ptr<const DriveRecording> replay, DriveRecording* record,
            bool watched = true) {
  platform::CaptureLog log;
  platform::EngineOptions seeded;
  seeded.seed = 11;
  seeded.seen = seeded.heard = watched;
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
  for (const auto& r : app::RunAutoplay(engine, options, out)) {
    end.results.push_back(r.Line());
    if (r.divergedAt >= 0) end.divergedAt = r.divergedAt;
  }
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

  auto file = std::filesystem::temp_directory_path() /
              ("citybus-replay-test-" + std::to_string(::getpid()) + ".rec");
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

// What serves only the eye and the ear stops ticking when nobody watches; the game must not
// notice: a watched run replayed unwatched meets every checksum and ends the same.
TEST(ReplayTest, WatchedRunReplaysUnwatchedToTheSameEnd) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  DriveRecording recording;
  const RunEnd watched = Play(nullptr, &recording);
  ASSERT_EQ(watched.results.size(), 1u);
  const RunEnd unwatched = Play(std::make_shared<const DriveRecording>(recording), nullptr, false);
  EXPECT_EQ(unwatched.divergedAt, -1);
  EXPECT_EQ(unwatched.results, watched.results);
  EXPECT_EQ(unwatched.prefs, watched.prefs);
  EXPECT_EQ(unwatched.log, watched.log);
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
}

TEST(ReplayTest, DamagedRecordingIsRefusedNamingTheLineAndField) {
  const std::string head = std::string(DriveRecording::kHeader) + "\nmode 1\nlevel 5\nseed 11\n" +
                           "version " + CITYBUS_VERSION + "\n";
  struct Case {
    std::string text;
    std::string error;
  };
  const Case cases[] = {
      {"not a recording\n", "line 1: not a drive recording of this version"},
      {"citybus drive recording 1\n5\t0\t0\t0\t0\n",
       "line 1: not a drive recording of this version"},
      {std::string(DriveRecording::kHeader) + "\nmode -1\n",
       "line 2: mode must be a whole number from 0 to 1000"},
      {std::string(DriveRecording::kHeader) + "\nmode 0\nlevel 0\n",
       "line 3: level must be all or a whole number from 1 to 1000"},
      {std::string(DriveRecording::kHeader) + "\nmode 0\nlevel all\nseed x\n",
       "line 4: seed must be a whole non-negative number"},
      {std::string(DriveRecording::kHeader) + "\nmode 0\nlevel 1\nseed 1\n",
       "line 5: version must name the game's version"},
      {head + "12\t0x1p-1\t0\t0\t0\n-3\t0\t0\t0\t0\n",
       "line 7: frame must be a whole number from 0 to 100000000"},
      {head + "12\t0\t0\t0\t0\n12\t0\t0\t0\t0\n", "line 7: frame must come after the frame before"},
      {head + "5\tfast\t0\t0\t0\n", "line 6: throttle must be a number from 0 to 1"},
      {head + "5\tnan\t0\t0\t0\n", "line 6: throttle must be a number from 0 to 1"},
      // Finite as a double, infinite as a float: it once loaded, then saved "inf".
      {head + "5\t0x1p+200\t0\t0\t0\n", "line 6: throttle must be a number from 0 to 1"},
      {head + "5\t1e39\t0\t0\t0\n", "line 6: throttle must be a number from 0 to 1"},
      {head + "5\t0\t1.5\t0\t0\n", "line 6: brake must be a number from 0 to 1"},
      {head + "5\t0\t0\t-2\t0\n", "line 6: steer must be a number from -1 to 1"},
      {head + "5\t0\t0\t0\t2\n", "line 6: handbrake must be 0 or 1"},
      {head + "5\t0\t0\t0\n", "line 6: not a recorded frame"},
      {head + "5\t0\t0\t0\t0\tCanvas/A\t\tCanvas/B\n",
       "line 6: a tapped control's path must be 1 to 256 characters"},
      {head + "sum\t180\txyz\n", "line 6: a checksum line is sum, a frame and 16 hex digits"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(DriveRecording::Parse(c.text, "drive.txt", error)) << c.text;
    EXPECT_EQ(error, "drive.txt " + c.error) << c.text;
  }
  std::string error;
  EXPECT_FALSE(DriveRecording::Load("/nonexistent/drive.txt", error));
  EXPECT_EQ(error, "/nonexistent/drive.txt cannot be read");
}

TEST(ReplayTest, RecordingSavesToTextThatLoadsToTheSameRecording) {
  DriveRecording recording;
  recording.header = {2, RecordingHeader::kAllLevels, 77, "9.9.9"};
  DriverFrame frame;
  frame.input = {0.3f, 0, -0.7f, true};
  frame.taps = {"Canvas/ObjectiveScreen/OkButton", "Canvas/Doors"};
  recording.Record(4, frame);
  recording.RecordChecksum(180, 0x0123456789abcdefull);
  frame.taps.clear();
  frame.input.throttle = 1;
  recording.Record(400, frame);
  recording.RecordChecksum(360, 42);
  std::string error;
  auto loaded = DriveRecording::Parse(recording.Text(), "drive.txt", error);
  ASSERT_TRUE(loaded) << error;
  EXPECT_EQ(*loaded, recording);
  EXPECT_EQ(loaded->Text(), recording.Text());
}

// A replay that parts from its recording says where, once: here one steering input of the
// recording is changed, so the bus leaves its recorded path from that frame on.
TEST(ReplayTest, ReplayThatPartsFromItsRecordingSaysWhere) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  DriveRecording recording;
  Play(nullptr, &recording);
  ASSERT_GT(recording.checksums(), 10u);
  std::string text = recording.Text();
  // The first frame line that steers: make it steer the other way.
  std::istringstream lines(text);
  std::string line, changed;
  long frame = -1;
  for (std::string edited; std::getline(lines, line);) {
    auto f = line.find('\t');
    if (frame < 0 && f != std::string::npos && line.rfind("sum", 0) != 0 &&
        line.find("\t0x0p+0\t0\t") == std::string::npos && std::isdigit(line[0])) {
      frame = std::stol(line.substr(0, f));
      const auto steer = line.rfind('\t', line.rfind('\t') - 1);
      line = line.substr(0, steer) + "\t-0x1p+0\t0";
    }
    changed += line + "\n";
  }
  ASSERT_GE(frame, 0);
  std::string error;
  auto tampered = DriveRecording::Parse(changed, "drive.txt", error);
  ASSERT_TRUE(tampered) << error;

  platform::CaptureLog log;
  const RunEnd replayed =
      Play(std::make_shared<const DriveRecording>(std::move(*tampered)), nullptr);
  const long expected =
      (frame / DriveRecording::kChecksumFrames + 1) * DriveRecording::kChecksumFrames;
  int parted = 0;
  for (const auto& l : log.Lines())
    if (l.text.rfind("Replay parts from its recording at frame ", 0) == 0) {
      ++parted;
      EXPECT_GE(std::stol(l.text.substr(41)), frame) << l.text;
      EXPECT_LE(std::stol(l.text.substr(41)), expected + DriveRecording::kChecksumFrames) << l.text;
    }
  EXPECT_EQ(parted, 1);
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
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
