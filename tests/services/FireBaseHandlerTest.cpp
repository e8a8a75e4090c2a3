// Analytics events: the exact names that land in the outbox, the log lines, the start-up after
// the dependency check, and the one surviving handler.
#include "services/FireBaseHandler.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "services/AdsManager.h"

using namespace platform;
using platform::services::DependencyCheck;
using platform::services::DependencyCheckSettings;
using platform::services::DependencyStatus;

namespace {

// Members are built from top to bottom and destroyed in reverse, so the log capture is in place
// before the engine starts and outlasts it.
class FireBaseHandlerTest : public ::testing::Test {
 protected:
  CaptureLog log;
  std::filesystem::path folder;
  Engine engine;
  // Bound to a system inside the engine, so it has to be declared after it.
  analytics::AnalyticsClient& client = engine.system<analytics::AnalyticsClient>();
  FireBaseHandler* handler = nullptr;
  AdsManager* ads = nullptr;

  void SetUp() override {
    folder = std::filesystem::temp_directory_path() /
             ("citybus-analytics-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    // Leftovers of an aborted run are cleared first, because the tests compare the whole outbox
    // and old lines would count as new events.
    std::filesystem::remove_all(folder);
    client.SetSaveFolder(folder);
    // The check's settings are static and shared by the whole process. They are reset here and
    // again in TearDown, so the outcome one test sets does not reach the next.
    DependencyCheck::Configure({});
  }
  void TearDown() override {
    DependencyCheck::Configure({});
    std::filesystem::remove_all(folder);
  }

  // The handler on its own object, and an ad controller that forwards to it; started.
  void MakeHandler() {
    engine.Build([&] {
      handler =
          &engine.activeScene().CreateObject("FireBaseHandler").AddComponent<FireBaseHandler>();
      ads = &engine.activeScene().CreateObject("AdsManager").AddComponent<AdsManager>();
      // The level events raised on the ad controller reach the handler through this link alone;
      // the last test leaves it unset.
      ads->_FireBaseHandler = handler;
    });
    // The step runs Start, which begins the check, and only then is there something to wait for.
    // After the wait the status and the client's settings are final.
    engine.Step();
    handler->AwaitDependencyCheck();
  }

  // The outbox holds one JSON object per line. If the file was never created, the stream fails at
  // once and the result is empty, which the test with collection off relies on. A malformed line
  // makes the parser throw and so fails the test.
  std::vector<nlohmann::json> Outbox() const {
    std::vector<nlohmann::json> out;
    std::ifstream in(folder / analytics::kOutboxFileName);
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
  std::vector<std::string> OutboxNames() const {
    std::vector<std::string> names;
    for (const auto& j : Outbox()) names.push_back(j.at("name"));
    return names;
  }
};

// Names are compared in full, spelling, underscores and spaces included: LevelPauseAnalytics(5)
// must give "pausepressed_ level_5". Correcting a spelling in the handler therefore changes the
// event and fails here.
TEST_F(FireBaseHandlerTest, EventsLandInTheOutboxWithTheirExactNames) {
  MakeHandler();
  struct Case {
    std::function<void()> raise;
    std::string name;
    bool logged;
  };
  const std::vector<Case> cases = {
      {[&] { ads->LevelPauseAnalytics(5); }, "pausepressed_ level_5", false},
      {[&] { ads->LevelFailAnalytics(1); }, "levelfail_ level_1", true},
      {[&] { ads->LevelCompleteAnalytics(12); }, "levelwin_ level_12", true},
      {[&] { ads->LevelStartAnalytics(3); }, "levelstart_ level_3", true},
      {[&] { ads->BackToHomeAnalytics(7); }, "back_home_ level_7", false},
      {[&] { ads->GameStartAnalytics(); }, "game_started", true},
      {[&] { handler->modeselectionAnalytics(2); }, "mode_slected_ 2", false},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    c.raise();
    // The list grows by one name per pass, so comparing it with the whole outbox shows that each
    // call adds exactly one line, in order, without a frame having to run.
    expected.push_back(c.name);
    EXPECT_EQ(OutboxNames(), expected);
    // The log was cleared before the call, so this counts the lines of this event only: one for
    // the logged kinds, none for the others.
    EXPECT_EQ(log.Count(c.name), c.logged ? 1 : 0);
  }
  for (const auto& j : Outbox()) EXPECT_TRUE(j.at("time").is_string());
}

TEST_F(FireBaseHandlerTest, AvailableDependenciesSwitchCollectionOn) {
  MakeHandler();
  EXPECT_EQ(handler->status(), DependencyStatus::Available);
  EXPECT_TRUE(handler->initialized());
  EXPECT_TRUE(client.collectionEnabled());
  EXPECT_EQ(client.sessionTimeout(), std::chrono::minutes(30));
  EXPECT_EQ(log.Count("Enabling data collection."), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Failure of the check stops the writing, not the raising: the event is held by the client in
// memory while the outbox stays empty.
TEST_F(FireBaseHandlerTest, UnavailableDependenciesLeaveCollectionOffButKeepEvents) {
  DependencyCheckSettings settings;
  settings.outcome = DependencyStatus::UnavailableMissing;
  DependencyCheck::Configure(settings);
  MakeHandler();
  EXPECT_TRUE(log.Contains("Could not resolve all analytics dependencies: UnavailableMissing"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_FALSE(client.collectionEnabled());
  EXPECT_FALSE(handler->initialized());
  EXPECT_FALSE(log.Contains("Enabling data collection."));

  ads->LevelFailAnalytics(2);
  ASSERT_EQ(client.events().size(), 1u);
  EXPECT_EQ(client.events()[0].name, "levelfail_ level_2");
  EXPECT_TRUE(OutboxNames().empty());
}

TEST_F(FireBaseHandlerTest, CheckThatFailsToStartIsLoggedAndStops) {
  DependencyCheckSettings settings;
  // A start error differs from a bad outcome: the check never runs, and the handler reports
  // UnavailableOther. The wait in MakeHandler has to return in this case too.
  settings.startError = "services runtime missing";
  DependencyCheck::Configure(settings);
  MakeHandler();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("services runtime missing"));
  EXPECT_EQ(handler->status(), DependencyStatus::UnavailableOther);
  EXPECT_FALSE(client.collectionEnabled());
}

TEST_F(FireBaseHandlerTest, EventsBeforeTheCheckCompletesStillReachTheClient) {
  DependencyCheckSettings settings;
  // Long enough for the second event to be raised while the check is normally still running.
  settings.duration = std::chrono::milliseconds(50);
  DependencyCheck::Configure(settings);
  engine.Build([&] {
    handler = &engine.activeScene().CreateObject("FireBaseHandler").AddComponent<FireBaseHandler>();
  });
  handler->LevelStart(1);  // before Start: no check has begun
  engine.Step();
  handler->LevelStart(2);
  handler->AwaitDependencyCheck();
  // Read only after the wait, when collection has been switched on. Both events are there in the
  // order they were raised, the one from before Start first.
  EXPECT_EQ(OutboxNames(),
            (std::vector<std::string>{"levelstart_ level_1", "levelstart_ level_2"}));
}

TEST_F(FireBaseHandlerTest, LaterSceneCopyRemovesItselfAndStartsNothing) {
  engine.AddScene(
      "menu", [](Scene& s) { s.CreateObject("FireBaseHandler").AddComponent<FireBaseHandler>(); });
  // The counter runs on across all tests in the process, so only the difference is meaningful.
  const int before = DependencyCheck::startedCount();
  engine.LoadSceneNow(0);
  engine.Step();
  Handle<FireBaseHandler> first = FireBaseHandler::fbaseInstance;
  ASSERT_TRUE(first);
  first->AwaitDependencyCheck();

  // Loading the scene again builds a second handler next to the surviving one. The copy must give
  // way before its own Start, or the check and the log line below would count two.
  engine.LoadSceneNow(0);
  engine.Step();
  EXPECT_EQ(FireBaseHandler::fbaseInstance, first);
  EXPECT_EQ(engine.FindObjectsOfType<FireBaseHandler>().size(), 1u);
  EXPECT_EQ(DependencyCheck::startedCount() - before, 1);
  EXPECT_EQ(log.Count("Enabling data collection."), 1);
}

// The link to the handler is null here, and the forwarders have to return quietly: no crash, and
// no event sent to the client by another way.
TEST_F(FireBaseHandlerTest, ForwardersWithoutAHandlerDoNothing) {
  engine.Build(
      [&] { ads = &engine.activeScene().CreateObject("AdsManager").AddComponent<AdsManager>(); });
  ads->LevelPauseAnalytics(1);
  ads->GameStartAnalytics();
  EXPECT_TRUE(client.events().empty());
}

}  // namespace
