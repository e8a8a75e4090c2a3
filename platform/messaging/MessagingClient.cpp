/*
 * Queues messages and token requests as they arrive and hands them to subscribers in BeginFrame. A
 * message file passes through ReadInputFile, ParseMessageText and ParseMessage before
 * InjectMessage queues it. The mutex guards the topics, the pending messages and the token state,
 * and is released before any handler is called.
 */
#include "platform/messaging/MessagingClient.h"

#include <optional>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/io/InputFile.h"

namespace platform::messaging {
namespace {

// The named field as text: absent is empty, another type is an error.
bool ReadText(const nlohmann::json& object, const char* key, std::string& out) {
  auto it = object.find(key);
  if (it == object.end()) return true;
  if (!it->is_string()) return false;
  out = it->get<std::string>();
  return true;
}

// Stops at the first wrong field and sets `error` to the reason. Fields that are absent stay
// empty, and unknown ones are ignored.
std::optional<Message> ParseMessage(const nlohmann::json& json, std::string& error) {
  if (!json.is_object()) {
    error = "must hold one JSON object";
    return std::nullopt;
  }
  Message message;
  for (auto [key, field] : {std::pair{"from", &message.From},
                            {"messageId", &message.MessageId},
                            {"title", &message.Title},
                            {"body", &message.Body}}) {
    if (!ReadText(json, key, *field)) {
      error = std::string("field \"") + key + "\" is not a string";
      return std::nullopt;
    }
  }
  if (auto data = json.find("data"); data != json.end()) {
    if (!data->is_object()) {
      error = "field \"data\" is not an object";
      return std::nullopt;
    }
    for (const auto& [key, value] : data->items()) {
      if (!value.is_string()) {
        error = "data \"" + key + "\" is not a string";
        return std::nullopt;
      }
      message.Data[key] = value.get<std::string>();
    }
  }
  return message;
}

}  // namespace

void MessagingClient::SubscribeAsync(const std::string& topic) {
  std::lock_guard lock(mutex_);
  topics_.push_back(topic);
  Log::Info("Messaging stand-in: subscribed to topic \"" + topic + "\" (no network)");
}

std::vector<std::string> MessagingClient::subscribedTopics() const {
  std::lock_guard lock(mutex_);
  return topics_;
}

void MessagingClient::SubscribeTokenReceived(Lifetime owner, TokenHandler handler) {
  tokenReceived_.Subscribe(std::move(owner), std::move(handler));
  std::lock_guard lock(mutex_);
  // Asks for a token announcement, not a new token: BeginFrame reuses the current one if it has
  // been issued. The announcement goes to every token subscriber, so earlier ones hear the same
  // token again.
  tokenDue_ = true;
}

void MessagingClient::SubscribeMessageReceived(Lifetime owner, MessageHandler handler) {
  messageReceived_.Subscribe(std::move(owner), std::move(handler));
}

void MessagingClient::RefreshToken() {
  std::lock_guard lock(mutex_);
  token_.clear();
  tokenDue_ = true;
}

void MessagingClient::InjectMessage(Message message) {
  std::lock_guard lock(mutex_);
  pending_.push_back(std::move(message));
}

bool MessagingClient::InjectMessageFile(const std::filesystem::path& file) {
  const std::string name = file.string();
  std::string error;
  const auto text = io::ReadInputFile(file, error);
  if (!text) {
    Log::Error("Messaging stand-in: message file " + name + " " + error);
    return false;
  }
  auto message = ParseMessageText(*text, name);
  if (!message) return false;
  InjectMessage(std::move(*message));
  return true;
}

std::optional<Message> MessagingClient::ParseMessageText(const std::string& text,
                                                         const std::string& name) {
  // With exceptions off, bad JSON comes back as a discarded value, which the check below turns
  // into nullopt.
  auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  // Holds the reason for a failed parse; ParseMessage overwrites it when the JSON is valid but has
  // the wrong shape.
  std::string error = "is not valid JSON";
  auto message = json.is_discarded() ? std::nullopt : ParseMessage(json, error);
  if (!message) Log::Error("Messaging stand-in: message file " + name + " " + error);
  return message;
}

std::size_t MessagingClient::pendingMessages() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}

// Takes what is due under the lock, then raises it after unlocking. The mutex is not recursive, so
// a handler that called InjectMessage or RefreshToken while it was held would lock it twice. A
// message injected by a handler waits for a later frame.
void MessagingClient::BeginFrame() {
  std::optional<TokenReceivedEventArgs> token;
  std::vector<Message> messages;
  {
    std::lock_guard lock(mutex_);
    if (tokenDue_) {
      tokenDue_ = false;
      if (token_.empty()) {
        token_ = "stand-in-token-" + std::to_string(++tokenSerial_);
        Log::Info("Messaging stand-in: issued a local registration token");
      }
      token = TokenReceivedEventArgs{token_};
    }
    // Without a listener the queue is left untouched; with one it is emptied in a single step,
    // keeping arrival order.
    if (messageReceived_.subscriberCount() > 0) messages = std::exchange(pending_, {});
  }
  if (token) tokenReceived_.Raise(this, *token);
  for (auto& message : messages) messageReceived_.Raise(this, MessageReceivedEventArgs{message});
}

}  // namespace platform::messaging
