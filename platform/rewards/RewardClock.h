// The timed-reward kit's clock: wall time by default; tests and autoplay set their own so that
// days and timers can move on at will.
#pragma once

#include <chrono>
#include <functional>

namespace platform::rewards {

using Clock = std::function<std::chrono::system_clock::time_point()>;

inline Clock SystemClock() {
  return [] { return std::chrono::system_clock::now(); };
}

// Days since 1970-01-01 in the device's time zone: the calendar day a player sees.
long LocalDayNumber(std::chrono::system_clock::time_point when);

}  // namespace platform::rewards
