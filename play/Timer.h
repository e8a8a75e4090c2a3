// The gameplay screen's clock: counts a time limit down, or elapsed time up, and shows it as
// minutes and seconds.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/events/EventList.h"
#include "platform/ui/Label.h"

class Timer : public platform::Component {
 public:
  enum class TimerType { TimeCountDown = 0, TimerCounter = 1 };

  static inline platform::Handle<Timer> Instance;

  TimerType timerType = TimerType::TimeCountDown;
  platform::Handle<platform::ui::Label> TimeText;
  float TargetTime = 0;   // count-down: seconds left
  bool PasueTime = true;  // stands still while set
  // Runs once when a count-down stops at its end; the scene binds what running out means.
  platform::EventList onCountDownEnd;

  // Sets the running value of the current type to 0 and shows 0:00.
  void ResetTime();

  void Awake() override;
  void Update() override;

 private:
  void SetShownSeconds(int total);
  void Show();

  int minutes = 0;
  int seconds = 0;
  float timer = 0;  // count-up: seconds elapsed
  float currentTime = 0;
  std::string TimeString;
  int shownMinutes_ = 0, shownSeconds_ = 0;  // what TimeString says
};
