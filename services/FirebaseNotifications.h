// Push messaging: once the messaging client's dependency check has passed, subscribes the
// device to the scene's topic and logs the client's token and message notifications.
#pragma once

#include <atomic>
#include <string>

#include "platform/core/Component.h"
#include "platform/messaging/MessagingClient.h"
#include "platform/services/DependencyCheck.h"

class FirebaseNotifications : public platform::Component {
 public:
  std::string SubscriptionEventName;  // the messaging topic

  void OnTokenReceived(const platform::messaging::MessagingClient* sender,
                       const platform::messaging::TokenReceivedEventArgs& token);
  void OnMessageReceived(const platform::messaging::MessagingClient* sender,
                         const platform::messaging::MessageReceivedEventArgs& e);

  void Start() override;

  // Blocks until the dependency check's continuation has run; for shutdown and tests.
  void AwaitDependencyCheck() { dependencyCheck_.Wait(); }
  platform::services::DependencyStatus status() const { return dependencyStatus.load(); }

 private:
  // Runs on the dependency check's worker thread.
  void InitializeMessaging();

  // Written by the dependency check's continuation on its worker thread.
  std::atomic<platform::services::DependencyStatus> dependencyStatus{
      platform::services::DependencyStatus::UnavailableOther};
  platform::messaging::MessagingClient* client_ = nullptr;
  platform::Lifetime life_;  // taken on the main thread for the worker's subscriptions
  // Declared last: its destructor waits for the continuation while the fields above live.
  platform::services::DependencyCheck dependencyCheck_;
};
