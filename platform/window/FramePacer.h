// Paces the window's frames to the engine's target frame rate and turns wall-clock time into
// the frame deltas the engine steps with.
#pragma once

namespace platform {

class FramePacer {
 public:
  static constexpr int kDefaultFrameRate = 60;
  // No screen shows more; a higher target (the level asks for 600) would only burn the CPU.
  static constexpr int kMaxFrameRate = 120;
  // A stall (a dragged window, a breakpoint) must not turn into one huge leap of game time.
  static constexpr float kMaxDelta = 0.1f;

  // Seconds one frame lasts at `targetFrameRate`, at most kMaxFrameRate; zero or negative means
  // the default rate.
  static double FrameBudget(int targetFrameRate);

  // Starts a frame at `now` (seconds) and returns its delta: the time since the previous
  // frame began, clamped to [0, kMaxDelta]; the first frame gets one frame budget.
  float BeginFrame(double now, int targetFrameRate);
  // Seconds to wait at `now` until the next frame is due.
  double WaitAfterFrame(double now, int targetFrameRate) const;

 private:
  double frameStart_ = -1;
};

}  // namespace platform
