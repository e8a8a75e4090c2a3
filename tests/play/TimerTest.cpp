// The level clock: its minutes-and-seconds text, its stop at the last second, count-up, reset
// and scaled time.
#include "play/Timer.h"

#include "PlayFixture.h"

namespace {

class TimerTest : public PlayFixture {
 protected:
  Timer* timer = nullptr;
  platform::ui::Label* text = nullptr;
  int ends = 0;

  // Sets the fields inside the Build callback, before the timer's first tick. The listener adds to
  // the fixture's ends, which Build does not reset, so a test that builds several timers has to
  // clear it.
  void Build(Timer::TimerType type, float target, bool paused = false) {
    engine.Build([&] {
      text = &MakeLabel("TimeText");
      timer = &Make("Timer").AddComponent<Timer>();
      timer->TimeText = *text;
      timer->timerType = type;
      timer->TargetTime = target;
      timer->PasueTime = paused;
      timer->onCountDownEnd.AddListener([this] { ++ends; });
    });
  }
};

struct Shown {
  float left;
  const char* text;
  bool stops;
};

// A count-down shows the whole seconds still left, and 0:00 once it has ended.
TEST_F(TimerTest, CountDownShowsMinutesAndSecondsAndStopsAtItsLastSecond) {
  // Fractions round up: 65.5 s reads as 66, or 1:06, and 1.01 s as 0:02. At exactly 1 s the
  // count-down is already over, so 0:01 is not shown.
  const Shown cases[] = {{400, "6:40", false},   {65.5f, "1:06", false}, {61, "1:01", false},
                         {1.01f, "0:02", false}, {1.0f, "0:00", true},   {0.9f, "0:00", true}};
  for (const Shown& c : cases) {
    SCOPED_TRACE(c.text);
    ends = 0;
    log.Clear();
    Build(Timer::TimerType::TimeCountDown, c.left);
    engine.Step(0);  // a frame of no time shows the authored value as it is
    EXPECT_EQ(text->text, c.text);
    EXPECT_EQ(timer->PasueTime, c.stops);
    EXPECT_EQ(log.Count("Level Failed"), c.stops ? 1 : 0);
    EXPECT_EQ(ends, c.stops ? 1 : 0);
    // The old timer must not tick during the next case, where its end would be counted too.
    engine.Destroy(timer->gameObject());
  }
}

// After 1.5 s the 1.5 s left read 0:02; after 2.5 s only 0.5 s are left, which is past the end.
// Five more seconds bring no second event or warning.
TEST_F(TimerTest, RunningCountDownEndsOnceAndStaysStopped) {
  Build(Timer::TimerType::TimeCountDown, 3);
  RunSeconds(1.5);
  EXPECT_EQ(text->text, "0:02");
  EXPECT_FALSE(timer->PasueTime);
  RunSeconds(1);
  EXPECT_TRUE(timer->PasueTime);
  const std::string last = text->text;
  RunSeconds(5);
  EXPECT_EQ(text->text, last);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
}

// The first ticks of a 400 s limit read 6:40, not 6:39; a second later 6:39.
TEST_F(TimerTest, CountDownReadsItsFullLimitUntilASecondHasGone) {
  Build(Timer::TimerType::TimeCountDown, 400);
  engine.Step();
  EXPECT_EQ(text->text, "6:40");
  // 399.98 s left became 399.08 s, which still rounds up to 400; the next 0.2 s leave 398.88 s,
  // shown as 399.
  RunSeconds(0.9);
  EXPECT_EQ(text->text, "6:40");
  RunSeconds(0.2);
  EXPECT_EQ(text->text, "6:39");
}

// Counting up rounds down instead: 0.5 s reads 0:00 and 125.5 s reads 2:05.
TEST_F(TimerTest, CountUpStartsAtZeroAndNeverStops) {
  Build(Timer::TimerType::TimerCounter, 0);
  RunSeconds(0.5);
  EXPECT_EQ(text->text, "0:00");
  RunSeconds(125);
  EXPECT_EQ(text->text, "2:05");
  EXPECT_FALSE(timer->PasueTime);
  EXPECT_EQ(ends, 0);
}

TEST_F(TimerTest, StoppedTimerLeavesItsTextAlone) {
  Build(Timer::TimerType::TimeCountDown, 100, true);
  text->text = "authored";
  RunSeconds(2);
  EXPECT_EQ(text->text, "authored");
  EXPECT_FLOAT_EQ(timer->TargetTime, 100);
}

TEST_F(TimerTest, ResetOfARunningCountDownEndsItAtTheNextTick) {
  Build(Timer::TimerType::TimeCountDown, 300);
  RunSeconds(1);
  // The reset itself only changes the text; the end event comes from the tick after it.
  timer->ResetTime();
  EXPECT_EQ(text->text, "0:00");
  EXPECT_EQ(ends, 0);
  engine.Step();
  EXPECT_TRUE(timer->PasueTime);
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(text->text, "0:00");  // never a time below zero
}

TEST_F(TimerTest, FollowsScaledTime) {
  Build(Timer::TimerType::TimeCountDown, 100);
  engine.time().timeScale = 0;
  RunSeconds(10);
  EXPECT_FLOAT_EQ(timer->TargetTime, 100);
  engine.time().timeScale = 0.01f;
  RunSeconds(100);
  EXPECT_NEAR(timer->TargetTime, 99, 0.01);
}

}  // namespace
