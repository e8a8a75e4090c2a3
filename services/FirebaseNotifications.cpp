#include "services/FirebaseNotifications.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

using platform::Log;
using platform::services::DependencyStatus;
namespace messaging = platform::messaging;

void FirebaseNotifications::Start() {
  client_ = &engine().system<messaging::MessagingClient>();
  life_ = platform::LifetimeOf(*this);
  // Runs on the check's worker thread: it touches only the client, the log and the status.
  std::string error = dependencyCheck_.CheckAndFixDependenciesAsync([this](DependencyStatus s) {
    dependencyStatus = s;
    if (s != DependencyStatus::Available) {
      Log::Error("Could not resolve all messaging dependencies: " +
                 std::string(platform::services::ToString(s)));
      return;
    }
    InitializeMessaging();
    platform::services::DefaultApp();
  });
  if (!error.empty()) Log::Error(error);
}

void FirebaseNotifications::InitializeMessaging() {
  client_->SubscribeAsync(SubscriptionEventName);
  // The client raises these on the main thread, and only while this component exists.
  client_->SubscribeTokenReceived(
      life_, [this](auto* sender, auto& token) { OnTokenReceived(sender, token); });
  client_->SubscribeMessageReceived(
      life_, [this](auto* sender, auto& e) { OnMessageReceived(sender, e); });
  Log::Info("Messaging token and message notifications subscribed");
}

void FirebaseNotifications::OnTokenReceived(const messaging::MessagingClient* /*sender*/,
                                            const messaging::TokenReceivedEventArgs& /*token*/) {
  // The token identifies the device to the service: it stays out of the log.
  Log::Info("Received a registration token");
}

void FirebaseNotifications::OnMessageReceived(const messaging::MessagingClient* /*sender*/,
                                              const messaging::MessageReceivedEventArgs& e) {
  Log::Info("Received a new message from : " + e.message.From);
}
