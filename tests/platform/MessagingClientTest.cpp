// The messaging stand-in: tokens and messages reach their subscribers in the next frame, messages
// wait for a listener, and a message file that is missing or malformed is refused with one error.
#include "platform/messaging/MessagingClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;
using namespace platform::messaging;

namespace {

// Feeds tokens and messages into the messaging client and collects what its subscribers receive in
// the fixture's vectors. Delivery happens while the engine steps, so a test subscribes or injects
// first, steps, and then looks. Both subscriptions are bound to the owner object and end with it.
// The captured log shows how refused files are reported, and TearDown removes the file a test may
// have written.
class MessagingClientTest : public ::testing::Test {
 protected:
  Engine engine;
  // Members are initialised in the order they are declared, so the engine must stay above the
  // client and the owner, which are both obtained from it.
  MessagingClient& client = engine.system<MessagingClient>();
  CaptureLog log;
  GameObject& owner = engine.activeScene().CreateObject("owner");
  std::vector<std::string> tokens;
  std::vector<Message> messages;
  // Named after the running test, so that tests do not overwrite each other's file.
  std::filesystem::path file =
      std::filesystem::path(::testing::TempDir()) /
      (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".json");

  static Message Sent(std::string from, std::string body = "") {
    Message m;
    m.From = std::move(from);
    m.Body = std::move(body);
    return m;
  }
  void TearDown() override { std::filesystem::remove(file); }
  void ListenForTokens() {
    client.SubscribeTokenReceived(LifetimeOf(owner),
                                  [this](auto*, auto& e) { tokens.push_back(e.Token); });
  }
  void ListenForMessages() {
    client.SubscribeMessageReceived(LifetimeOf(owner),
                                    [this](auto*, auto& e) { messages.push_back(e.message); });
  }
};

TEST_F(MessagingClientTest, TokenReachesANewSubscriberAndEveryRefreshWithoutBeingLogged) {
  ListenForTokens();
  EXPECT_TRUE(tokens.empty());
  engine.Step();
  ASSERT_EQ(tokens.size(), 1u);
  EXPECT_FALSE(tokens[0].empty());
  // A further frame without a refresh must not deliver the same token again.
  engine.Step();
  EXPECT_EQ(tokens.size(), 1u);
  client.RefreshToken();
  engine.Step();
  ASSERT_EQ(tokens.size(), 2u);
  EXPECT_NE(tokens[1], tokens[0]);
  for (const auto& token : tokens) EXPECT_FALSE(log.Contains(token));
}

TEST_F(MessagingClientTest, MessagesWaitForAListenerAndStopWithItsOwner) {
  client.InjectMessage(Sent("/topics/news", "New route"));
  // Several frames pass with nobody listening, and the message must neither be dropped nor counted
  // twice.
  engine.RunFrames(3);
  EXPECT_EQ(client.pendingMessages(), 1u);
  ListenForMessages();
  engine.Step();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].From, "/topics/news");
  EXPECT_EQ(messages[0].Body, "New route");

  // Ends the subscription, so the message injected afterwards cannot reach the callback and the
  // count stays at 1.
  engine.Destroy(owner);
  engine.Step();
  client.InjectMessage(Sent("/topics/news"));
  engine.Step();
  EXPECT_EQ(messages.size(), 1u);
}

TEST_F(MessagingClientTest, TopicSubscriptionsAreRecordedAsGiven) {
  client.SubscribeAsync("news");
  client.SubscribeAsync("");
  EXPECT_EQ(client.subscribedTopics(), (std::vector<std::string>{"news", ""}));
}

TEST_F(MessagingClientTest, MessageFileIsReadOrRefusedWithOneError) {
  ListenForMessages();
  // The temporary stream closes at the end of this statement, so the text is on disk before the
  // client reads it.
  std::ofstream(file) << R"({"from": "/topics/offers", "messageId": "7", "title": "Gift",
                            "body": "100 coins", "data": {"coins": "100"}})";
  ASSERT_TRUE(client.InjectMessageFile(file));
  engine.Step();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].From, "/topics/offers");
  EXPECT_EQ(messages[0].MessageId, "7");
  EXPECT_EQ(messages[0].Title, "Gift");
  EXPECT_EQ(messages[0].Data.at("coins"), "100");

  // In turn: JSON that breaks off, an array where an object is expected, a number as the sender,
  // and a number as a data value.
  for (const char* bad :
       {"{\"from\": ", "[1, 2]", "{\"from\": 3}", "{\"data\": {\"coins\": 100}}"}) {
    std::ofstream(file) << bad;
    log.Clear();
    EXPECT_FALSE(client.InjectMessageFile(file)) << bad;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << bad;
  }
  // A 200 MB file once peaked at 1.1 GB; past the cap it is not even read.
  std::ofstream(file) << "{\"body\": \"" << std::string(5 << 20, 'x') << "\"}";
  log.Clear();
  EXPECT_FALSE(client.InjectMessageFile(file));
  // The body alone is 5 << 20 = 5,242,880 characters, which puts the file above the limit.
  EXPECT_TRUE(log.Contains("is larger than 4 MB"));
  std::filesystem::remove(file);
  log.Clear();
  EXPECT_FALSE(client.InjectMessageFile(file));
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  engine.Step();
  // Still the one valid message: no refused file left anything queued for delivery.
  EXPECT_EQ(messages.size(), 1u);
}

}  // namespace
