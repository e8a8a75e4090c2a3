// Stand-in for the check-and-fix of the phone services' dependencies that the analytics and
// messaging clients run before they start, and for the services' default application object.
// The check completes on a worker thread and runs its continuation there, as the phone SDK
// does; the outcome comes from a process-wide setting. Nothing reaches a network.
#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>

namespace platform::services {

enum class DependencyStatus {
  Available,
  UnavailableDisabled,
  UnavailableInvalid,
  UnavailableMissing,
  UnavailablePermission,
  UnavailableUpdaterequired,
  UnavailableUpdating,
  UnavailableOther,
};

std::string_view ToString(DependencyStatus status);

struct DependencyCheckSettings {
  DependencyStatus outcome = DependencyStatus::Available;
  std::chrono::milliseconds duration{20};  // time the worker takes before it reports
  std::string startError;                  // non-empty: the check fails to start with it
};

// The services' default application object.
struct ServicesApp {
  std::string name;
};

// Thread-safe; the same object on every call.
const ServicesApp& DefaultApp();

class DependencyCheck {
 public:
  using Continuation = std::function<void(DependencyStatus)>;

  DependencyCheck() = default;
  DependencyCheck(const DependencyCheck&) = delete;
  DependencyCheck& operator=(const DependencyCheck&) = delete;
  // A check still waiting is called off (its continuation never runs); one whose continuation
  // is running is waited for, so the continuation never outlives what it touches.
  ~DependencyCheck();

  // Starts the check on a worker thread; `then` runs on that thread with the status. Returns
  // an empty text when the check started, else the error that kept it from starting.
  std::string CheckAndFixDependenciesAsync(Continuation then);
  // Blocks until the continuation of a started check has returned.
  void Wait();

  // Process-wide behaviour of the stand-in, for the launcher and tests.
  static void Configure(const DependencyCheckSettings& settings);
  static DependencyCheckSettings settings();
  // Checks started in this process.
  static int startedCount();

 private:
  std::mutex mutex_;
  std::condition_variable calledOff_;
  bool cancelled_ = false;
  std::thread worker_;
};

}  // namespace platform::services
