// The small building blocks the game's voices are made of: seeded noise, filters, envelopes,
// and a way to make any sound loop without a seam.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace art::sound {

inline constexpr int kRate = 44100;
inline constexpr float kTwoPi = 6.28318531f;

// White noise in -1 .. 1; a seed always gives the same noise, and none of it touches the
// game's own random numbers.
class Noise {
 public:
  explicit Noise(std::uint32_t seed = 1) : state_(seed ? seed : 1) {}
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_) / 2147483648.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

// One-pole low-pass: smooth, cheap, never rings.
class LowPass {
 public:
  explicit LowPass(float hz = 1000) { SetCutoff(hz); }
  void SetCutoff(float hz) { a_ = 1 - std::exp(-kTwoPi * hz / kRate); }
  float operator()(float x) { return y_ += a_ * (x - y_); }

 private:
  float a_ = 0, y_ = 0;
};

// Band-pass biquad (constant peak gain), for hiss, whine and squeal.
class BandPass {
 public:
  BandPass(float hz, float q) { Set(hz, q); }
  void Set(float hz, float q) {
    float w = kTwoPi * std::clamp(hz, 20.0f, 18000.0f) / kRate;
    float alpha = std::sin(w) / (2 * q);
    float a0 = 1 + alpha;
    b0_ = alpha / a0;
    a1_ = -2 * std::cos(w) / a0;
    a2_ = (1 - alpha) / a0;
  }
  float operator()(float x) {
    float y = b0_ * x - b0_ * x2_ - a1_ * y1_ - a2_ * y2_;
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return y;
  }

 private:
  float b0_ = 0, a1_ = 0, a2_ = 0, x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};

// Samples in `seconds` of sound, as Render counts them.
inline std::size_t Frames(float seconds) {
  return static_cast<std::size_t>(seconds * kRate);
}

// A mono buffer of `seconds`, filled by `sample(i, t)`.
template <class F>
std::vector<float> Render(float seconds, F sample) {
  std::vector<float> out(Frames(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) out[i] = sample(i, static_cast<float>(i) / kRate);
  return out;
}

// Scales to `peak` and fades the first and last `fade` seconds, so a one-shot starts and ends
// at silence.
inline void Finish(std::vector<float>& s, float peak, float fade = 0.004f) {
  float top = 0;
  for (float x : s) top = std::max(top, std::fabs(x));
  const float k = top > 0 ? peak / top : 0;
  const std::size_t edge = std::min(s.size() / 2, static_cast<std::size_t>(fade * kRate));
  for (std::size_t i = 0; i < s.size(); ++i) {
    float w = 1;
    if (i < edge) w = static_cast<float>(i) / edge;
    if (i >= s.size() - edge) w = static_cast<float>(s.size() - 1 - i) / edge;
    s[i] *= k * w;
  }
}

// What Seamless takes off the end of `frames` to fold it onto the start.
inline std::size_t FoldedFrames(std::size_t frames, float overlap) {
  return std::min(frames / 3, Frames(overlap));
}

// Folds the last `overlap` seconds onto the first with an equal-power cross-fade: what ends
// leads into what starts, for any sound, noise included.
inline std::vector<float> Seamless(std::vector<float> s, float overlap) {
  const std::size_t x = FoldedFrames(s.size(), overlap);
  const std::size_t n = s.size() - x;
  for (std::size_t i = 0; i < x; ++i) {
    float a = static_cast<float>(i) / x * kTwoPi / 4;
    s[i] = s[i] * std::sin(a) + s[n + i] * std::cos(a);
  }
  s.resize(n);
  return s;
}

// Scales to `peak` without touching the ends (for loops).
inline void Level(std::vector<float>& s, float peak) {
  float top = 0;
  for (float x : s) top = std::max(top, std::fabs(x));
  if (top > 0)
    for (float& x : s) x *= peak / top;
}

// A clip `seconds` long whose samples `make(seconds)` renders the first time it is heard.
template <class F>
platform::AudioClipRef Lazy(const char* name, float seconds, F make, bool seamless = false) {
  return platform::MakeLazyClip(name, Frames(seconds), kRate, seamless, [seconds, make] {
    platform::SampleBuffer buffer;
    buffer.sampleRate = kRate;
    buffer.samples = make(seconds);
    return buffer;
  });
}

// A seamless loop: `render(seconds)`'s last `overlap` folded onto its start, scaled to `peak`;
// made the first time it is heard.
template <class F>
platform::AudioClipRef LazyLoop(const char* name, float seconds, float overlap, float peak,
                                F render) {
  const std::size_t frames = Frames(seconds) - FoldedFrames(Frames(seconds), overlap);
  return platform::MakeLazyClip(name, frames, kRate, true, [=] {
    platform::SampleBuffer buffer;
    buffer.sampleRate = kRate;
    buffer.samples = Seamless(render(seconds), overlap);
    Level(buffer.samples, peak);
    return buffer;
  });
}

}  // namespace art::sound
