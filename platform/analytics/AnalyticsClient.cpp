/*
 * Stamps each event with the time and puts it in two lists: events_ keeps the full history,
 * waiting_ holds what has still to be written. Flush empties the second into the outbox, and is
 * tried after each change that could let it through: a new folder, the collection switch or a new
 * event. One mutex guards all of this state.
 */
#include "platform/analytics/AnalyticsClient.h"

#include <ctime>
#include <nlohmann/json.hpp>

#include "platform/core/Log.h"

namespace platform::analytics {
namespace {

std::string WallClockNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  std::time_t secs = system_clock::to_time_t(now);
  // Only the part below a second: 1234567 ms gives 567, and the format pads 7 to 007.
  auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char buf[40];
  std::size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &utc);
  std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(millis));
  return buf;
}

}  // namespace

AnalyticsClient::AnalyticsClient(Engine& engine) {
  Log::Info("Analytics stand-in: events go to a local outbox file, nothing is sent");
  // The save folder is where the saved progress lives, unless the launcher names another.
  const std::filesystem::path saved = engine.prefs().file();
  // Holds only for the SetSaveFolder call below, lowering its message from error to info; later
  // folder changes report a failure as an error.
  folderFaultSaid_ = !engine.prefs().savesToDisk();
  if (saved.has_parent_path()) SetSaveFolder(saved.parent_path());
  folderFaultSaid_ = false;
}

void AnalyticsClient::SetSaveFolder(const std::filesystem::path& folder) {
  std::lock_guard lock(mutex_);
  folder_ = folder;
  outbox_.close();
  std::error_code ec;
  // The error code keeps a failure from throwing; it shows when the outbox fails to open.
  std::filesystem::create_directories(folder, ec);
  // Append mode keeps the lines already in the file.
  outbox_.open(folder / kOutboxFileName, std::ios::app);
  if (!outbox_)
    Log::Write(folderFaultSaid_ ? LogLevel::Info : LogLevel::Error,
               "Analytics stand-in: cannot open the outbox in " + folder.string() +
                   "; events are kept in memory");
  Flush();
}

std::filesystem::path AnalyticsClient::outboxPath() const {
  std::lock_guard lock(mutex_);
  return folder_.empty() ? std::filesystem::path() : folder_ / kOutboxFileName;
}

void AnalyticsClient::SetAnalyticsCollectionEnabled(bool enabled) {
  std::lock_guard lock(mutex_);
  collection_ = enabled;
  Flush();
}

void AnalyticsClient::SetSessionTimeoutDuration(std::chrono::seconds timeout) {
  std::lock_guard lock(mutex_);
  sessionTimeout_ = timeout;
}

void AnalyticsClient::LogEvent(const std::string& name) {
  std::lock_guard lock(mutex_);
  AnalyticsEvent event{name, WallClockNow()};
  events_.push_back(event);
  waiting_.push_back(event);
  Flush();
}

// Must not lock: its callers hold the mutex, which is not recursive. If either condition is
// missing, the events stay in waiting_ for a later call.
void AnalyticsClient::Flush() {
  if (!collection_ || !outbox_.is_open()) return;
  for (const AnalyticsEvent& event : waiting_)
    outbox_ << nlohmann::json{{"name", event.name}, {"time", event.time}}.dump() << '\n';
  outbox_.flush();
  waiting_.clear();
}

bool AnalyticsClient::collectionEnabled() const {
  std::lock_guard lock(mutex_);
  return collection_;
}

std::chrono::seconds AnalyticsClient::sessionTimeout() const {
  std::lock_guard lock(mutex_);
  return sessionTimeout_;
}

std::vector<AnalyticsEvent> AnalyticsClient::events() const {
  std::lock_guard lock(mutex_);
  return events_;
}

}  // namespace platform::analytics
