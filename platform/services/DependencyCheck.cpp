/*
 * Imitates a dependency check on a worker thread: it waits for the configured duration, then hands
 * the configured outcome to the continuation. The destructor sets cancelled_, wakes that wait and
 * joins the worker. The settings and the start count are shared by the whole process.
 */
#include "platform/services/DependencyCheck.h"

#include <atomic>
#include <mutex>

#include "platform/core/Log.h"

namespace platform::services {
namespace {

std::mutex g_settingsMutex;
DependencyCheckSettings g_settings;
std::atomic<int> g_started{0};

}  // namespace

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available:
      return "Available";
    case DependencyStatus::UnavailableDisabled:
      return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
      return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
      return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
      return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
      return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
      return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
      return "UnavailableOther";
  }
  return "UnavailableOther";
}

const ServicesApp& DefaultApp() {
  static const ServicesApp app{"[DEFAULT]"};
  return app;
}

DependencyCheck::~DependencyCheck() {
  {
    // Setting the flag under the mutex keeps the worker from missing the wake-up between testing
    // cancelled_ and going to sleep.
    std::lock_guard lock(mutex_);
    cancelled_ = true;
  }
  calledOff_.notify_all();
  Wait();
}

std::string DependencyCheck::CheckAndFixDependenciesAsync(Continuation then) {
  // The worker gets its own copy, so a later Configure does not alter a check under way.
  DependencyCheckSettings s = settings();
  if (!s.startError.empty()) return s.startError;
  // A finished worker stays joinable until Wait joins it, so a second check needs a Wait first.
  // Assigning over a joinable thread would terminate the process.
  if (worker_.joinable()) return "a dependency check is already running";
  ++g_started;
  Log::Info("Dependency check stand-in: nothing is installed or fixed; reporting " +
            std::string(ToString(s.outcome)));
  worker_ = std::thread([this, s, then = std::move(then)] {
    {
      std::unique_lock lock(mutex_);
      if (calledOff_.wait_for(lock, s.duration, [this] { return cancelled_; })) return;
    }
    // The lock is released by now, so the destructor can set cancelled_ while the continuation
    // runs and then wait in the join.
    then(s.outcome);
  });
  return {};
}

// Must not be called from the continuation, since a thread cannot join itself.
void DependencyCheck::Wait() {
  if (worker_.joinable()) worker_.join();
}

void DependencyCheck::Configure(const DependencyCheckSettings& settings) {
  std::lock_guard lock(g_settingsMutex);
  g_settings = settings;
}

DependencyCheckSettings DependencyCheck::settings() {
  std::lock_guard lock(g_settingsMutex);
  return g_settings;
}

int DependencyCheck::startedCount() {
  return g_started.load();
}

}  // namespace platform::services
