// Reading rendered sound back in tests: a capture of the mix, its peak, its loudness, the
// strongest low frequency, and clicks.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

#include "platform/audio/AudioOutput.h"

namespace soundcheck {

inline constexpr float kRate = 44100;

// Keeps what the mixer writes, as left and right.
class Capture final : public platform::AudioOutput {
 public:
  std::vector<float> left, right;
  void Write(std::span<const float> stereo) override {
    for (std::size_t i = 0; i + 1 < stereo.size(); i += 2) {
      left.push_back(stereo[i]);
      right.push_back(stereo[i + 1]);
    }
  }
  void Clear() {
    left.clear();
    right.clear();
  }
};

inline float Peak(std::span<const float> s) {
  float p = 0;
  for (float x : s) p = std::max(p, std::fabs(x));
  return p;
}

inline float Rms(std::span<const float> s) {
  double e = 0;
  for (float x : s) e += static_cast<double>(x) * x;
  return s.empty() ? 0 : static_cast<float>(std::sqrt(e / static_cast<double>(s.size())));
}

// The power of one frequency in the sound, per sample (Goertzel).
inline float PowerAt(std::span<const float> s, float hz) {
  const double w = 2 * 3.14159265358979 * hz / kRate, c = 2 * std::cos(w);
  double s1 = 0, s2 = 0;
  for (float x : s) {
    const double s0 = x + c * s1 - s2;
    s2 = s1;
    s1 = s0;
  }
  const double n = std::max<double>(1, static_cast<double>(s.size()));
  return static_cast<float>((s1 * s1 + s2 * s2 - c * s1 * s2) / (n * n));
}

// The strongest frequency between `low` and `high` Hz, in 0.5 Hz steps.
inline float StrongestHz(std::span<const float> s, float low, float high) {
  float best = low, bestPower = -1;
  for (float f = low; f <= high; f += 0.5f)
    if (const float power = PowerAt(s, f); power > bestPower) bestPower = power, best = f;
  return best;
}

// A click is one sample-to-sample step far above the steps around it: a cut, a restart or a
// gap in a steady sound steps by up to twice its amplitude, while the sound's own steps stay
// near its amplitude x 2 pi f / rate (a 440 Hz tone: 6 % of it). So a step counts as a click
// when it is above `floor` (-26 dBFS, below which nothing is heard as a click over a mix) and
// more than `ratio` times the RMS of the steps in the 10 ms around it.
inline std::vector<std::size_t> Clicks(std::span<const float> s, float floor = 0.05f,
                                       float ratio = 8) {
  std::vector<std::size_t> clicks;
  if (s.size() < 2) return clicks;
  std::vector<double> energy(s.size(), 0);  // running sum of squared steps
  for (std::size_t i = 1; i < s.size(); ++i) {
    const double d = s[i] - s[i - 1];
    energy[i] = energy[i - 1] + d * d;
  }
  constexpr std::size_t kHalf = 220;
  for (std::size_t i = 1; i < s.size(); ++i) {
    const float step = std::fabs(s[i] - s[i - 1]);
    if (step <= floor) continue;
    const std::size_t a = i > kHalf ? i - kHalf : 1, b = std::min(s.size() - 1, i + kHalf);
    const double around = energy[b] - energy[a - 1] - static_cast<double>(step) * step;
    const double rms = std::sqrt(std::max(0.0, around) / static_cast<double>(b - a));
    if (step > ratio * rms) clicks.push_back(i);
  }
  return clicks;
}

}  // namespace soundcheck
