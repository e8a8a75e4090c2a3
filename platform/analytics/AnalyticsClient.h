// Stand-in for the phone's analytics client. Events are appended as JSON lines (name and
// wall-clock time) to an outbox file in the save folder; nothing is sent anywhere. Events wait
// in memory while collection is off or no folder is set, and go out once both are in place.
// Safe to call from any thread: the dependency check's continuation reaches it off the main
// thread.
#pragma once

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace platform::analytics {

inline constexpr const char* kOutboxFileName = "analytics_outbox.jsonl";

struct AnalyticsEvent {
  std::string name;
  std::string time;  // UTC wall clock, ISO 8601 with milliseconds
};

class AnalyticsClient final : public EngineSystem {
 public:
  explicit AnalyticsClient(Engine& engine);

  // The folder that holds the outbox: at first the preference store's folder, if it has one;
  // events stay in memory while there is none.
  void SetSaveFolder(const std::filesystem::path& folder);
  std::filesystem::path outboxPath() const;

  void SetAnalyticsCollectionEnabled(bool enabled);
  void SetSessionTimeoutDuration(std::chrono::seconds timeout);
  void LogEvent(const std::string& name);

  bool collectionEnabled() const;
  std::chrono::seconds sessionTimeout() const;
  // Every event handed over, in order, whether or not it reached the outbox yet.
  std::vector<AnalyticsEvent> events() const;

 private:
  // Writes the waiting events once collection is on and the outbox is open; lock held.
  void Flush();

  mutable std::mutex mutex_;
  std::filesystem::path folder_;
  std::ofstream outbox_;
  // The preference store in the same folder has already said that the folder cannot be written:
  // one cause, one error line.
  bool folderFaultSaid_ = false;
  bool collection_ = false;
  std::chrono::seconds sessionTimeout_{30 * 60};
  std::vector<AnalyticsEvent> events_;
  std::vector<AnalyticsEvent> waiting_;
};

}  // namespace platform::analytics
