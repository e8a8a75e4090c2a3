/*
 * Forwards gameplay events to the analytics client and configures that client once its
 * dependencies are confirmed. Awake keeps one surviving instance and fetches the client, which
 * must happen before Start, because the check's continuation uses it from a worker thread. The
 * event methods each build a name and pass it through SendEvent.
 */
#include "services/FireBaseHandler.h"

#include <chrono>

#include "platform/analytics/AnalyticsClient.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

using platform::Log;
using platform::services::DependencyStatus;

void FireBaseHandler::Awake() {
  if (fbaseInstance) {
    engine().Destroy(gameObject());
    return;
  }
  fbaseInstance = this;
  engine().DontDestroyOnLoad(gameObject());
  client_ = &engine().system<platform::analytics::AnalyticsClient>();
}

void FireBaseHandler::Start() {
  // Runs on the check's worker thread: it touches only the client, the log and two atomics.
  std::string error = dependencyCheck_.CheckAndFixDependenciesAsync([this](DependencyStatus s) {
    // Stored before the test, so status() also reports the reason for a failed check.
    dependencyStatus = s;
    if (s != DependencyStatus::Available) {
      Log::Error("Could not resolve all analytics dependencies: " +
                 std::string(platform::services::ToString(s)));
      return;
    }
    InitializeFirebase();
    platform::services::DefaultApp();  // the services' app comes to life on first use
  });
  if (!error.empty()) Log::Error(error);
}

void FireBaseHandler::InitializeFirebase() {
  Log::Info("Enabling data collection.");
  client_->SetAnalyticsCollectionEnabled(true);
  // The three parts add up to 30 minutes, or 1800 seconds.
  client_->SetSessionTimeoutDuration(std::chrono::hours(0) + std::chrono::minutes(30) +
                                     std::chrono::seconds(0));
  // Set last, so a thread that reads true knows both settings calls above have returned.
  firebaseInitialized = true;
}

void FireBaseHandler::SendEvent(const std::string& name) {
  client_->LogEvent(name);
}

void FireBaseHandler::GameStartAnalytics() {
  SendEvent("game_started");
  Log::Info("game_started");
}

void FireBaseHandler::LevelStart(int num) {
  // The number is part of the event name, not a parameter: level 3 gives "levelstart_ level_3",
  // space included, so each level is counted as its own event.
  const std::string name = "levelstart_ level_" + platform::ToText(num);
  SendEvent(name);
  Log::Info(name);
}

void FireBaseHandler::LevelWinAnalytics(int num) {
  const std::string name = "levelwin_ level_" + platform::ToText(num);
  SendEvent(name);
  Log::Info(name);
}

void FireBaseHandler::LevelFailAnalytics(int num) {
  const std::string name = "levelfail_ level_" + platform::ToText(num);
  SendEvent(name);
  Log::Info(name);
}

void FireBaseHandler::modeselectionAnalytics(int num) {
  SendEvent("mode_slected_ " + platform::ToText(num));
}

void FireBaseHandler::Onpausepressed(int num) {
  SendEvent("pausepressed_ level_" + platform::ToText(num));
}

void FireBaseHandler::BackToHomeAnalytics(int num) {
  SendEvent("back_home_ level_" + platform::ToText(num));
}
