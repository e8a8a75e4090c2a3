/*
 * Turns a moment into a day count from its local calendar date, so the number changes at local
 * midnight.
 */
#include "platform/rewards/RewardClock.h"

#include <ctime>

namespace platform::rewards {

long LocalDayNumber(std::chrono::system_clock::time_point when) {
  std::time_t t = std::chrono::system_clock::to_time_t(when);
  std::tm local{};
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
  std::chrono::year_month_day date{std::chrono::year(local.tm_year + 1900),
                                   std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                   std::chrono::day(static_cast<unsigned>(local.tm_mday))};
  return std::chrono::sys_days(date).time_since_epoch().count();
}

}  // namespace platform::rewards
