// Stand-in for the push-messaging client: topic subscriptions are recorded, a registration
// token is issued locally, and messages come from tests or from a local JSON file. It never
// reaches a network. Notifications are raised on the main thread at the start of a frame.
//
// Subscribing (topics and notifications) is safe from any thread: the game subscribes from
// the continuation of the dependency check, which runs off the main thread.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/events/TiedNotification.h"

namespace platform::messaging {

struct TokenReceivedEventArgs {
  std::string Token;  // a secret of the device: never logged
};

struct Message {
  std::string From;  // the sender, e.g. "/topics/news"
  std::string MessageId;
  std::string Title;
  std::string Body;
  std::map<std::string, std::string> Data;
  bool operator==(const Message&) const = default;
};

struct MessageReceivedEventArgs {
  Message message;
};

class MessagingClient final : public EngineSystem {
 public:
  explicit MessagingClient(Engine& /*engine*/) {}

  using TokenHandler = TiedNotification<const MessagingClient*, TokenReceivedEventArgs>::Handler;
  using MessageHandler =
      TiedNotification<const MessagingClient*, MessageReceivedEventArgs>::Handler;

  // Asynchronous on a real client; its outcome is not reported.
  void SubscribeAsync(const std::string& topic);
  std::vector<std::string> subscribedTopics() const;

  // A new token subscriber gets the current token in the next frame; the handler is dropped
  // once `owner` is removed.
  void SubscribeTokenReceived(Lifetime owner, TokenHandler handler);
  // Messages wait until someone listens, as a real client holds them for the app.
  void SubscribeMessageReceived(Lifetime owner, MessageHandler handler);

  // Issues a new token, reported to every token subscriber in the next frame.
  void RefreshToken();
  // Delivered in the next frame in which someone listens.
  void InjectMessage(Message message);
  // Reads one message from a JSON object ({"from", "messageId", "title", "body", "data"});
  // false with one error line when the file is missing or malformed.
  bool InjectMessageFile(const std::filesystem::path& file);
  // The message that `text`, the contents of the file `name`, holds, or nullopt with one error
  // line.
  static std::optional<Message> ParseMessageText(const std::string& text, const std::string& name);
  std::size_t pendingMessages() const;

  void BeginFrame() override;

 private:
  TiedNotification<const MessagingClient*, TokenReceivedEventArgs> tokenReceived_;
  TiedNotification<const MessagingClient*, MessageReceivedEventArgs> messageReceived_;

  mutable std::mutex mutex_;
  std::vector<std::string> topics_;
  std::vector<Message> pending_;
  std::string token_;
  int tokenSerial_ = 0;
  bool tokenDue_ = false;
};

}  // namespace platform::messaging
