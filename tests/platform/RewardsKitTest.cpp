// The timed-reward kit stand-in: one daily claim per calendar day in order, timed claims when
// the timer runs out, records that survive a restart, and bad records answered safely.
#include <gtest/gtest.h>

#include <chrono>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/rewards/DailyCalendar.h"
#include "platform/rewards/TimedRewards.h"

using namespace std::chrono_literals;
using namespace platform;
using namespace platform::rewards;

namespace {

class RewardsKitTest : public ::testing::Test {
 protected:
  CaptureLog log;
  // Declared before the engine, which is handed a plain pointer to it: members are destroyed in
  // reverse order, so the store outlives the engine.
  std::unique_ptr<PreferenceStore> store = PreferenceStore::InMemory();
  std::unique_ptr<Engine> engine;
  std::chrono::system_clock::time_point now =
      std::chrono::sys_days(std::chrono::year(2026) / 3 / 1) + 12h;
  // Filled by the claim handlers. It belongs to the fixture and not to the engine, so it shows the
  // order of claims across restarts.
  std::vector<int> claimed;

  // A fresh engine over the same store: what a restart of the app sees.
  void Restart() {
    // The old engine goes before the new one is made, so references from an earlier Calendar() or
    // Timed() are dead after this; tests take the returned one again.
    engine.reset();
    engine = std::make_unique<Engine>();
    engine->SetPrefs(store.get());
  }
  DailyCalendar& Calendar(int days = 3) {
    Restart();
    DailyCalendar* made = nullptr;
    engine->Build([&] {
      made = &engine->activeScene().CreateObject("Kit").AddComponent<DailyCalendar>();
      // Days count from 1, so day 3 is worth 300.
      for (int d = 1; d <= days; ++d) made->rewards.push_back({"Coins", 100 * d, nullptr});
      // Reads the fixture's now at each call, so a test moves time just by changing that field.
      made->clock = [this] { return now; };
      made->onClaimPrize.Subscribe([this](int day) { claimed.push_back(day); });
    });
    engine->Step();
    return *made;
  }
  TimedRewards& Timed() {
    Restart();
    TimedRewards* made = nullptr;
    engine->Build([&] {
      made = &engine->activeScene().CreateObject("Kit").AddComponent<TimedRewards>();
      made->rewards = {{"Coins", 10, nullptr}, {"Gems", 1, nullptr}};
      made->interval = 600;
      made->clock = [this] { return now; };
      // Here the number is an index into rewards, counted from 0, unlike the calendar's days.
      made->onClaimPrize.Subscribe([this](int i) { claimed.push_back(i); });
    });
    engine->Step();
    return *made;
  }
};

TEST_F(RewardsKitTest, OneClaimPerCalendarDayInDayOrderWrappingAfterTheLast) {
  DailyCalendar* calendar = &Calendar();
  EXPECT_EQ(DailyCalendar::instance.get(), calendar);
  EXPECT_TRUE(calendar->ClaimPrize());
  EXPECT_FALSE(calendar->ClaimPrize());  // same day
  now += 11h;                            // 23:00, still the same day
  EXPECT_FALSE(calendar->CanClaim());
  now += 2h;  // past midnight
  EXPECT_EQ(calendar->availableDay(), 2);
  EXPECT_TRUE(calendar->ClaimPrize());
  now += 24h;
  calendar = &Calendar();  // a restart keeps the records
  EXPECT_EQ(calendar->availableDay(), 3);
  EXPECT_TRUE(calendar->ClaimPrize());
  // The day after the last of three starts again at day 1.
  now += 24h;
  EXPECT_TRUE(calendar->ClaimPrize());
  EXPECT_EQ(claimed, (std::vector<int>{1, 2, 3, 1}));
  EXPECT_EQ(calendar->GetReward(3).amount, 300);
}

TEST_F(RewardsKitTest, BadCalendarRecordsFallBackWithOneErrorAndAClockSetBackDoesNotLockOut) {
  // Day 9 does not exist in a three-day calendar, so the record is dropped for day 1.
  store->SetInt(DailyCalendar::kNextDayKey, 9);
  DailyCalendar* calendar = &Calendar();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_EQ(calendar->availableDay(), 1);
  EXPECT_TRUE(calendar->ClaimPrize());
  // The stored claim now lies three days in the future; waiting for the clock to catch up would
  // lock the player out.
  now -= 72h;
  calendar = &Calendar();
  EXPECT_TRUE(calendar->CanClaim());
  EXPECT_EQ(calendar->GetReward(7).unit, "");
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(RewardsKitTest, TimedRewardsComeBackEachTimeTheTimerRunsOut) {
  TimedRewards* timed = &Timed();
  // With no claim on record the timer counts as run out.
  EXPECT_TRUE(timed->CanClaim());
  EXPECT_TRUE(timed->ClaimPrize(1));
  // All rewards share one timer: claiming index 1 also blocks index 0.
  EXPECT_FALSE(timed->ClaimPrize(0));
  now += 599s;
  // 600 seconds of interval less the 599 that have passed.
  EXPECT_NEAR(timed->TimeLeft(), 1, 1e-3);
  timed = &Timed();  // the claim time survives a restart
  EXPECT_FALSE(timed->CanClaim());
  // Exactly 600 seconds after the claim, which is already enough.
  now += 1s;
  EXPECT_TRUE(timed->ClaimPrize(0));
  EXPECT_FALSE(timed->ClaimPrize(5));
  // Refused claims do not reach the handler, so four calls leave two entries.
  EXPECT_EQ(claimed, (std::vector<int>{1, 0}));
}

TEST_F(RewardsKitTest, AnUnreadableClaimTimeMakesTheTimerDue) {
  // Text that is no time is treated like a missing claim, so a bad record costs one error line and
  // not the reward.
  store->SetString(TimedRewards::kLastClaimKey, "yesterday");
  TimedRewards& timed = Timed();
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(timed.CanClaim());
}

}  // namespace
