/*
 * Remembers when the current frame began; both calls measure against that time, so they need the
 * same clock.
 */
#include "platform/window/FramePacer.h"

#include <algorithm>

namespace platform {

double FramePacer::FrameBudget(int targetFrameRate) {
  return 1.0 / (targetFrameRate > 0 ? std::min(targetFrameRate, kMaxFrameRate) : kDefaultFrameRate);
}

float FramePacer::BeginFrame(double now, int targetFrameRate) {
  double delta = frameStart_ < 0 ? FrameBudget(targetFrameRate) : now - frameStart_;
  frameStart_ = now;
  return static_cast<float>(std::clamp(delta, 0.0, static_cast<double>(kMaxDelta)));
}

double FramePacer::WaitAfterFrame(double now, int targetFrameRate) const {
  if (frameStart_ < 0) return 0;
  // At 60 a second, a frame 0.010 s old waits about 0.0067 s; an overrun waits zero.
  return std::max(0.0, frameStart_ + FrameBudget(targetFrameRate) - now);
}

}  // namespace platform
