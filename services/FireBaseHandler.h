// Reports the game's play events to the analytics service, one bare event name per event. It
// survives scene loads and starts the analytics client once, after the dependency check.
#pragma once

#include <atomic>

#include "platform/core/Component.h"
#include "platform/services/DependencyCheck.h"

namespace platform::analytics {
class AnalyticsClient;
}

class FireBaseHandler : public platform::Component {
 public:
  static inline platform::Handle<FireBaseHandler> fbaseInstance;

  void GameStartAnalytics();
  void LevelStart(int num);
  void LevelWinAnalytics(int num);
  void LevelFailAnalytics(int num);
  void modeselectionAnalytics(int num);
  void Onpausepressed(int num);
  void BackToHomeAnalytics(int num);

  void Awake() override;
  void Start() override;

  // Blocks until the dependency check's continuation has run; for shutdown and tests.
  void AwaitDependencyCheck() { dependencyCheck_.Wait(); }
  platform::services::DependencyStatus status() const { return dependencyStatus.load(); }
  bool initialized() const { return firebaseInitialized.load(); }

 protected:
  // Written by the dependency check's continuation on its worker thread.
  std::atomic<bool> firebaseInitialized{false};

 private:
  void InitializeFirebase();
  void SendEvent(const std::string& name);

  // Written by the dependency check's continuation on its worker thread.
  std::atomic<platform::services::DependencyStatus> dependencyStatus{
      platform::services::DependencyStatus::UnavailableOther};
  platform::analytics::AnalyticsClient* client_ = nullptr;
  // Declared last: its destructor waits for the continuation while the fields above live.
  platform::services::DependencyCheck dependencyCheck_;
};
