#include "play/Timer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void Timer::Awake() {
  Instance = this;
}

void Timer::Update() {
  if (PasueTime) return;
  const float delta = engine().time().deltaTime;
  float v = 0;
  if (timerType == TimerType::TimeCountDown) {
    TargetTime -= delta;
    v = TargetTime;
  } else {
    timer += delta;
    v = timer;
  }
  currentTime = v;
  const bool ended = timerType == TimerType::TimeCountDown && currentTime <= 1.0f;
  // A count-down shows the whole seconds still left (400 s reads 6:40 until a second has gone),
  // and 0:00 once it has ended; a count-up shows the whole seconds gone.
  float shown = timerType == TimerType::TimeCountDown ? std::ceil(v) : std::floor(v);
  if (ended) shown = 0;
  SetShownSeconds(static_cast<int>(std::max(0.0f, shown)));
  if (ended) {
    platform::Log::Warning("Level Failed");
    PasueTime = true;
    onCountDownEnd.Invoke();
  }
}

void Timer::SetShownSeconds(int total) {
  minutes = total / 60;
  seconds = total % 60;
  Show();
}

void Timer::ResetTime() {
  if (timerType == TimerType::TimeCountDown)
    TargetTime = 0;
  else
    timer = 0;
  minutes = 0;
  seconds = 0;
  Show();
}

void Timer::Show() {
  // Every frame shows the time; its text changes once a second.
  if (TimeString.empty() || minutes != shownMinutes_ || seconds != shownSeconds_) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
    TimeString = buf;
    shownMinutes_ = minutes;
    shownSeconds_ = seconds;
  }
  if (TimeText) TimeText->text = TimeString;
}
