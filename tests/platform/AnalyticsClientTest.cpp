// The analytics stand-in's outbox and the shared dependency check, including calls from
// several threads at once (run under ThreadSanitizer with -DCITYBUS_TSAN=ON).
#include "platform/analytics/AnalyticsClient.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/Log.h"
#include "platform/services/DependencyCheck.h"

using namespace platform;
using namespace platform::analytics;
using platform::services::DependencyCheck;
using platform::services::DependencyStatus;

namespace {

// Each test logs events through an analytics client and reads the outbox file back to see what was
// really written. Events are kept in memory in any case, and reach the file only once collection
// is on and a usable folder is known. The later tests bring in the dependency check, whose
// continuation runs on another thread and may touch the client while others log. The check's
// configuration is shared by the whole process, so whoever changes it must put it back.
class AnalyticsClientTest : public ::testing::Test {
 protected:
  // Named after the running test, so tests do not read each other's files. SetUp also removes what
  // an interrupted run may have left.
  std::filesystem::path folder =
      std::filesystem::temp_directory_path() /
      ("citybus-outbox-" +
       std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  // Must stay above client, whose initialiser uses it; members are constructed in the order they
  // are declared.
  Engine engine;
  AnalyticsClient& client = engine.system<AnalyticsClient>();

  void SetUp() override { std::filesystem::remove_all(folder); }
  void TearDown() override {
    // Resets the process-wide configuration so that it cannot leak into the next test.
    DependencyCheck::Configure({});
    std::filesystem::remove_all(folder);
  }

  // One JSON object per line. A file that does not exist gives an empty list, while a damaged line
  // makes parse throw and fails the test.
  std::vector<nlohmann::json> Outbox() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(folder / kOutboxFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(AnalyticsClientTest, EventsWaitUntilCollectionIsOnAndAFolderIsSet) {
  client.LogEvent("first");
  // The first event was logged with collection off and the second with it on but no folder. Both
  // must be held and then written, in order, ahead of the third.
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("second");
  EXPECT_TRUE(Outbox().empty());

  client.SetSaveFolder(folder);
  client.LogEvent("levelwin_ level_3");
  const auto lines = Outbox();
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].at("name"), "first");
  EXPECT_EQ(lines[2].at("name"), "levelwin_ level_3");
  const std::regex iso(R"(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z)");
  for (const auto& j : lines) EXPECT_TRUE(std::regex_match(j.at("time").get<std::string>(), iso));

  client.SetAnalyticsCollectionEnabled(false);
  client.LogEvent("held");
  EXPECT_EQ(Outbox().size(), 3u);
  // The held event counts in memory, 4 in all, though the file still has 3 lines.
  EXPECT_EQ(client.events().size(), 4u);
}

TEST_F(AnalyticsClientTest, OutboxAppendsAcrossRuns) {
  client.SetSaveFolder(folder);
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("game_started");
  {
    // A second engine stands in for the next run of the game. Two lines at the end show that it
    // appended to the file and did not truncate it.
    Engine next;
    AnalyticsClient& again = next.system<AnalyticsClient>();
    again.SetSaveFolder(folder);
    again.SetAnalyticsCollectionEnabled(true);
    again.LogEvent("game_started");
  }
  EXPECT_EQ(Outbox().size(), 2u);
}

TEST_F(AnalyticsClientTest, OutboxDefaultsToTheSavedProgressFolder) {
  std::filesystem::create_directories(folder);
  PreferenceStore prefs(folder / "prefs.db");
  Engine saved;
  // With a preference store attached, the outbox goes beside the store's file without any call to
  // SetSaveFolder.
  saved.SetPrefs(&prefs);
  AnalyticsClient& onDisk = saved.system<AnalyticsClient>();
  EXPECT_EQ(onDisk.outboxPath(), folder / kOutboxFileName);
  onDisk.SetAnalyticsCollectionEnabled(true);
  onDisk.LogEvent("game_started");
  EXPECT_EQ(Outbox().size(), 1u);
}

TEST_F(AnalyticsClientTest, UnusableFolderIsOneErrorAndEventsAreKept) {
  CaptureLog log;
  std::filesystem::create_directories(folder);
  // The temporary stream closes at the end of this statement, so the file exists before it is used
  // as a folder.
  std::ofstream(folder / "file") << "x";
  client.SetSaveFolder(folder / "file");  // a file where a folder should be
  client.SetAnalyticsCollectionEnabled(true);
  client.LogEvent("game_started");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(client.events().size(), 1u);
}

// A save folder that is a file once gave two error lines, the store's and the outbox's: one
// cause, one line.
TEST_F(AnalyticsClientTest, SaveFolderTheStoreCannotUseIsOneErrorLineInAll) {
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "file") << "x";
  // Starts capturing before the store is constructed, so that the store's own error is counted
  // too.
  CaptureLog log;
  PreferenceStore prefs(folder / "file" / "prefs.db");
  Engine saved;
  saved.SetPrefs(&prefs);
  saved.system<AnalyticsClient>().LogEvent("game_started");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(log.Count("prefs.db"), 1);
  EXPECT_EQ(log.Count("cannot open the outbox"), 1);  // said, but not as an error
}

TEST_F(AnalyticsClientTest, ConcurrentCallersAndTheCheckContinuationDoNotRace) {
  client.SetSaveFolder(folder);
  DependencyCheck check;
  std::atomic<bool> done{false};
  ASSERT_EQ(check.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
    EXPECT_EQ(s, DependencyStatus::Available);
    Log::Info("continuation off the main thread");
    client.SetAnalyticsCollectionEnabled(true);
    client.SetSessionTimeoutDuration(std::chrono::minutes(30));
    EXPECT_EQ(services::DefaultApp().name, "[DEFAULT]");
    done = true;
  }),
            "");
  std::vector<std::thread> callers;
  // The thread number is captured by value because the loop goes on changing it while the threads
  // run.
  for (int t = 0; t < 4; ++t)
    callers.emplace_back([&, t] {
      for (int i = 0; i < 50; ++i) client.LogEvent("e" + std::to_string(t));
    });
  for (auto& c : callers) c.join();
  // Wait before reading anything: the continuation is what turns collection on, so until it has
  // run events may still be held. Afterwards all 4 × 50 = 200 must be in the file, and since each
  // line has to parse, no two writes can have been mixed together.
  check.Wait();
  EXPECT_TRUE(done);
  EXPECT_EQ(Outbox().size(), 200u);
}

TEST(DependencyCheck, ReportsTheConfiguredOutcomeOrRefusesToStart) {
  struct Case {
    DependencyStatus outcome;
    std::string startError;
  };
  for (const Case& c : {Case{DependencyStatus::UnavailableUpdating, ""},
                        Case{DependencyStatus::Available, "no services runtime"}}) {
    DependencyCheck::Configure({c.outcome, std::chrono::milliseconds(1), c.startError});
    DependencyCheck check;
    std::atomic<int> calls{0};
    // Starts at an outcome that neither case uses, so a match shows that the callback really set
    // it.
    std::atomic<DependencyStatus> seen{DependencyStatus::UnavailableOther};
    std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<bool> offMain{false};
    std::string error = check.CheckAndFixDependenciesAsync([&](DependencyStatus s) {
      seen = s;
      offMain = std::this_thread::get_id() != mainThread;
      ++calls;
    });
    check.Wait();
    EXPECT_EQ(error, c.startError);
    // A start that is refused returns its error text and never calls back, whatever outcome is
    // configured.
    EXPECT_EQ(calls, c.startError.empty() ? 1 : 0);
    if (c.startError.empty()) {
      EXPECT_EQ(seen, c.outcome);
      EXPECT_TRUE(offMain);
    }
  }
  // There is no fixture here to restore the shared configuration, so the test does it itself.
  DependencyCheck::Configure({});
  EXPECT_EQ(services::ToString(DependencyStatus::UnavailableMissing), "UnavailableMissing");
}

// Quitting while a check still waits calls it off: the continuation, which touches its
// component, never runs (and the exit does not wait out the check's hour).
TEST(DependencyCheck, EndingWhileTheCheckWaitsCallsItOff) {
  DependencyCheck::Configure({DependencyStatus::Available, std::chrono::hours(1), ""});
  std::atomic<int> calls{0};
  {
    DependencyCheck check;
    // The empty string says the check did start. Leaving the block then destroys it with its hour
    // still to run.
    EXPECT_EQ(check.CheckAndFixDependenciesAsync([&](DependencyStatus) { ++calls; }), "");
  }
  EXPECT_EQ(calls, 0);
  DependencyCheck::Configure({});
}

}  // namespace
