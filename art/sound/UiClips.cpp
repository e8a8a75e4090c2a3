#include "art/sound/UiClips.h"

#include <array>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "art/sound/Dsp.h"

namespace art::sound {
namespace {

float Midi(float note) {
  return 440.0f * std::pow(2.0f, (note - 69) / 12);
}

// A struck bell: a few partials, the upper ones dying first.
float Bell(float hz, float t) {
  if (t < 0) return 0;
  return std::sin(kTwoPi * hz * t) * std::exp(-t / 0.35f) +
         0.4f * std::sin(kTwoPi * hz * 2.76f * t) * std::exp(-t / 0.12f) +
         0.2f * std::sin(kTwoPi * hz * 5.4f * t) * std::exp(-t / 0.05f);
}

constexpr int kBrassHarmonics = 8;
using HarmonicWeights = std::array<float, kBrassHarmonics + 1>;

// Harmonic k's weight is k^-exponent.
HarmonicWeights Weights(float exponent) {
  static const HarmonicWeights logs = [] {
    HarmonicWeights l{};
    for (int k = 1; k <= kBrassHarmonics; ++k) l[k] = std::log(static_cast<float>(k));
    return l;
  }();
  HarmonicWeights w{};
  for (int k = 1; k <= kBrassHarmonics; ++k) w[k] = std::exp(-exponent * logs[k]);
  return w;
}

// A brassy note: harmonics opening up after the attack, held, then released. The fanfare is
// made when it is first heard, in the frame that ends a level, so it is made cheaply: harmonic
// k, sin(kx), comes from the two before it (Chebyshev's recurrence), one sine and one cosine a
// sample instead of eight sines, and the open note's weights are worked out once.
float Brass(float hz, float t, float held) {
  if (t < 0 || t > held + 0.15f) return 0;
  static const HarmonicWeights open = Weights(1.2f);
  float env = std::min(1.0f, t / 0.03f) * (t > held ? std::exp(-(t - held) / 0.04f) : 1.0f);
  const HarmonicWeights w = t < 0.08f ? Weights(2.2f - t / 0.08f) : open;
  const float x = kTwoPi * hz * t;
  const float twoCos = 2 * std::cos(x);
  float before = 0, harmonic = std::sin(x), sum = harmonic * w[1];
  for (int k = 2; k <= kBrassHarmonics; ++k) {
    const float next = twoCos * harmonic - before;
    before = harmonic;
    harmonic = next;
    sum += harmonic * w[k];
  }
  return sum * env;
}

// Notes (midi number, start second) rung as bells into a buffer of `seconds`.
std::vector<float> Bells(float seconds, std::initializer_list<std::pair<float, float>> notes) {
  std::vector<std::pair<float, float>> pitched;  // (Hz, start second), worked out once
  for (auto [note, at] : notes) pitched.emplace_back(Midi(note), at);
  return Render(seconds, [&](std::size_t, float t) {
    float sum = 0;
    for (auto [hz, at] : pitched) sum += Bell(hz, t - at);
    return sum;
  });
}

std::vector<float> MakeClick(float seconds) {
  Noise noise(61);
  BandPass band(2600, 2);
  auto s = Render(seconds, [&](std::size_t, float t) {
    return (band(noise.Next()) * 2 + std::sin(kTwoPi * 1900 * t)) * std::exp(-t / 0.008f);
  });
  Finish(s, 0.3f, 0.001f);
  return s;
}

std::vector<float> MakeSpecial(float seconds) {
  auto s = Bells(seconds, {{84, 0}, {91, 0.07f}});
  Finish(s, 0.32f, 0.002f);
  return s;
}

std::vector<float> MakeCoin(float seconds) {
  auto s = Bells(seconds, {{83, 0}, {88, 0.08f}});
  Finish(s, 0.35f, 0.002f);
  return s;
}

std::vector<float> MakeReward(float seconds) {
  auto s = Bells(seconds, {{72, 0}, {76, 0.1f}, {79, 0.2f}, {84, 0.3f}, {88, 0.45f}});
  Finish(s, 0.4f, 0.002f);
  return s;
}

std::vector<float> MakeComplete(float seconds) {
  auto s = Render(seconds, [](std::size_t, float t) {
    float sum = Brass(Midi(60), t, 0.12f) + Brass(Midi(64), t - 0.15f, 0.12f) +
                Brass(Midi(67), t - 0.3f, 0.12f);
    for (float note : {60.0f, 64.0f, 67.0f, 72.0f})
      sum += 0.7f * Brass(Midi(note), t - 0.45f, 1.6f);
    return sum;
  });
  Finish(s, 0.5f, 0.3f);
  return s;
}

std::vector<float> MakeFail(float seconds) {
  auto s = Render(seconds, [](std::size_t, float t) {
    return Brass(Midi(67), t, 0.3f) + Brass(Midi(63), t - 0.4f, 0.3f) +
           Brass(Midi(60), t - 0.8f, 1.0f) * 0.9f;
  });
  Finish(s, 0.4f, 0.3f);
  return s;
}

}  // namespace

platform::AudioClipRef ButtonClick() {
  static const auto clip = Lazy("button_click", 0.06f, MakeClick);
  return clip;
}
platform::AudioClipRef SpecialButton() {
  static const auto clip = Lazy("special_button", 0.6f, MakeSpecial);
  return clip;
}
platform::AudioClipRef Coin() {
  static const auto clip = Lazy("coin", 0.6f, MakeCoin);
  return clip;
}
platform::AudioClipRef RewardJingle() {
  static const auto clip = Lazy("reward_jingle", 1.4f, MakeReward);
  return clip;
}
platform::AudioClipRef LevelComplete() {
  static const auto clip = Lazy("level_complete", 2.6f, MakeComplete);
  return clip;
}
platform::AudioClipRef LevelFail() {
  static const auto clip = Lazy("level_fail", 2.2f, MakeFail);
  return clip;
}

}  // namespace art::sound
