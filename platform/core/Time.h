// The engine's clocks. Scaled time drives frame deltas, physics ticks, scaled waits and
// delayed calls; unscaled time runs on while the game is paused.
#pragma once

namespace platform {

struct Time {
  float deltaTime = 0;           // scaled seconds of the current frame
  float unscaledDeltaTime = 0;   // wall (or fixed headless) seconds of the current frame
  float fixedDeltaTime = 0.02f;  // one physics tick
  float timeScale = 1;
  double time = 0;          // scaled seconds since start, at the current frame
  double unscaledTime = 0;  // unscaled seconds since start
  double fixedTime = 0;     // scaled seconds of physics simulated
  long frameCount = 0;
  long physicsTicks = 0;
  int targetFrameRate = -1;  // -1: the platform default
  bool inPhysicsTick = false;
};

}  // namespace platform
