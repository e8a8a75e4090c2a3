// Push messaging: the topic and the notifications are subscribed only after a passed dependency
// check; tokens are logged without their value and messages with their sender.
#include "services/FirebaseNotifications.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;
using platform::services::DependencyCheck;
using platform::services::DependencyStatus;

namespace {

class FirebaseNotificationsTest : public ::testing::Test {
 protected:
  CaptureLog log;
  Engine engine;
  messaging::MessagingClient& client = engine.system<messaging::MessagingClient>();

  // The default is a check that passes without delay; a test that wants another result configures
  // it again before loading the scene.
  void SetUp() override { Configure(DependencyStatus::Available); }
  void TearDown() override { DependencyCheck::Configure({}); }

  static void Configure(DependencyStatus outcome, std::string startError = "") {
    // The values fill the settings by position: outcome, duration, start error.
    DependencyCheck::Configure({outcome, std::chrono::milliseconds(0), std::move(startError)});
  }
  // Loads a scene holding the component and lets its start-up run to the end.
  FirebaseNotifications& LoadScene(const std::string& topic) {
    // The scene is registered once per test, so a second call reloads it with the topic of the
    // first. The topic is captured by value because the builder runs again at every load, after
    // this call's parameter is gone.
    if (engine.sceneCount() == 0) {
      engine.AddScene("menu", [topic](Scene& s) {
        s.CreateObject("Messaging").AddComponent<FirebaseNotifications>().SubscriptionEventName =
            topic;
      });
    }
    engine.LoadSceneNow(0);
    engine.Step();  // Start begins the check
    auto* notifications = engine.FindObjectOfType<FirebaseNotifications>();
    // Returns once the check has ended and the subscriptions, if any, are made. The reference
    // handed back is good until the next load replaces the component.
    notifications->AwaitDependencyCheck();
    return *notifications;
  }
  static messaging::Message From(std::string sender) {
    messaging::Message m;
    m.From = std::move(sender);
    return m;
  }
};

TEST_F(FirebaseNotificationsTest, PassedCheckSubscribesTopicAndLogsTokensAndMessages) {
  LoadScene("citybus_news");
  EXPECT_EQ(client.subscribedTopics(), (std::vector<std::string>{"citybus_news"}));
  EXPECT_EQ(log.Count("notifications subscribed"), 1);
  // Tokens and messages are delivered during a frame, so each one needs a step before its log line
  // can be expected.
  engine.Step();
  EXPECT_EQ(log.Count("Received a registration token"), 1);
  client.RefreshToken();
  engine.Step();
  EXPECT_EQ(log.Count("Received a registration token"), 2);
  EXPECT_FALSE(log.Contains("stand-in-token-"));  // the token's value stays out of the log

  client.InjectMessage(From("/topics/citybus_news"));
  engine.Step();
  EXPECT_EQ(log.Count("Received a new message from : /topics/citybus_news"), 1);
}

// An empty topic is neither skipped nor replaced: the client receives one subscription, to "".
TEST_F(FirebaseNotificationsTest, EmptyTopicIsHandedOnUnchanged) {
  LoadScene("");
  EXPECT_EQ(client.subscribedTopics(), (std::vector<std::string>{""}));
}

TEST_F(FirebaseNotificationsTest, FailedCheckSubscribesNothing) {
  Configure(DependencyStatus::UnavailableMissing);
  auto& notifications = LoadScene("news");
  EXPECT_EQ(notifications.status(), DependencyStatus::UnavailableMissing);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("UnavailableMissing"));
  client.InjectMessage(From("/topics/news"));
  engine.RunFrames(2);
  EXPECT_TRUE(client.subscribedTopics().empty());
  EXPECT_FALSE(log.Contains("Received a"));
  // With no handler attached, the message stays queued even after two frames.
  EXPECT_EQ(client.pendingMessages(), 1u);  // no one listens
}

TEST_F(FirebaseNotificationsTest, CheckThatCannotStartLogsItsErrorAndStops) {
  // The outcome says Available, yet the start error takes precedence and nothing is subscribed.
  Configure(DependencyStatus::Available, "Google Play services missing");
  LoadScene("news");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Google Play services missing"));
  EXPECT_TRUE(client.subscribedTopics().empty());
}

// Unlike the analytics handler, this component does not survive a scene change, so two loads mean
// two checks, and the client lists the same topic twice.
TEST_F(FirebaseNotificationsTest, EachSceneLoadChecksAndSubscribesAgainAndOnlyTheLiveOneLogs) {
  int checksBefore = DependencyCheck::startedCount();
  LoadScene("news");
  LoadScene("news");
  EXPECT_EQ(DependencyCheck::startedCount() - checksBefore, 2);
  EXPECT_EQ(client.subscribedTopics().size(), 2u);
  // Lets waiting tokens arrive before the log is cleared, so that only the message is left to
  // count.
  engine.Step();
  log.Clear();
  client.InjectMessage(From("/topics/news"));
  engine.Step();
  // The first scene's component is gone: its handlers are dropped, never called.
  EXPECT_EQ(log.Count("Received a new message from : "), 1);
}

}  // namespace
