#include "play/Timer.h"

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
  minutes = static_cast<int>(std::floor(v / 60.0f));
  seconds = static_cast<int>(std::floor(v - static_cast<float>(minutes) * 60.0f));
  currentTime = v;
  Show();
  if (timerType == TimerType::TimeCountDown && currentTime <= 1.0f) {
    platform::Log::Warning("Level Failed");
    PasueTime = true;
    onCountDownEnd.Invoke();
  }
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
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d:%02d", minutes, seconds);
  TimeString = buf;
  if (TimeText) TimeText->text = TimeString;
}
