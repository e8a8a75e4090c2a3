/*
 * Synthesises the vehicle sounds from sines and filtered noise. Shared helpers supply the horn's
 * reed tone, the air and the thumps; each Make function mixes them and sets the peak, with Finish
 * for one-shots and Level for loops. The public functions each keep one lazily rendered clip, so
 * every caller shares it. Noise seeds are fixed, so a sound renders the same each time.
 */
#include "art/sound/VehicleClips.h"

#include <array>
#include <cmath>

#include "art/sound/Dsp.h"

namespace art::sound {
namespace {

// A reed tone: harmonics falling off gently, as a horn's diaphragm makes them.
float Reed(float hz, float t) {
  constexpr int kHarmonics = 7;
  // Index 0 stays unused so that the index is the harmonic number.
  static const auto weights = [] {  // once, not for every harmonic of every sample
    std::array<float, kHarmonics + 1> table{};
    for (int k = 1; k <= kHarmonics; ++k) table[k] = 1 / std::pow(static_cast<float>(k), 1.1f);
    return table;
  }();
  float sum = 0;
  for (int k = 1; k <= kHarmonics; ++k) sum += std::sin(kTwoPi * hz * k * t) * weights[k];
  return sum;
}

// Band-passed noise under an envelope: the air in every pneumatic sound.
std::vector<float> Air(float seconds, float hz, float q, std::uint32_t seed, float attack,
                       float decay) {
  Noise noise(seed);
  BandPass band(hz, q);
  return Render(seconds, [&](std::size_t, float t) {
    // Rises linearly over `attack` seconds while already decaying, so a short attack keeps more of
    // the peak.
    float env = std::min(1.0f, t / attack) * std::exp(-t / decay);
    return band(noise.Next()) * env;
  });
}

// A low, quickly damped knock with a little grit on top.
void AddThump(std::vector<float>& s, float at, float hz, float weight, std::uint32_t seed) {
  // Mixes into what the buffer already holds, from `at` seconds to its end. It never lengthens the
  // buffer, so a thump placed past the end adds nothing.
  Noise noise(seed);
  LowPass grit(900);
  const auto start = static_cast<std::size_t>(at * kRate);
  for (std::size_t i = start; i < s.size(); ++i) {
    float t = static_cast<float>(i - start) / kRate;
    float body = std::sin(kTwoPi * hz * t) * std::exp(-t / 0.07f);
    // The grit dies about five times faster than the body, leaving only the low knock after the
    // first instant.
    float crack = grit(noise.Next()) * std::exp(-t / 0.015f) * 2;
    s[i] += weight * (body + crack);
  }
}

std::vector<float> MakeHorn(float seconds) {
  auto s = Render(seconds, [](std::size_t, float t) { return Reed(350, t) + Reed(440, t) * 0.9f; });
  // Level leaves the ends alone; the fades in Finish would put a gap in the held horn at each turn
  // of the loop.
  Level(s, 0.5f);
  return s;
}

std::vector<float> MakeHornTap(float seconds) {
  auto s = Render(seconds, [](std::size_t, float t) { return Reed(350, t) + Reed(440, t) * 0.9f; });
  // The tap is not looped, so 20 ms fades take the click off both ends.
  Finish(s, 0.5f, 0.02f);
  return s;
}

std::vector<float> MakeDoor(bool open, float seconds) {
  auto s = Air(open ? 0.9f : 0.75f, 3200, 0.7f, open ? 5 : 6, 0.02f, open ? 0.25f : 0.18f);
  // The air is shorter than the clip, 0.9 s or 0.75 s against 1.1 s. The silence added here must
  // come before the thump, which would otherwise be cut off where the air ends.
  s.resize(Frames(seconds));
  AddThump(s, open ? 0.62f : 0.5f, open ? 70 : 58, open ? 0.6f : 1.0f, open ? 7 : 8);
  Finish(s, 0.55f);
  return s;
}

std::vector<float> MakeBrakeRelease(float seconds) {
  auto s = Air(seconds, 2400, 0.5f, 9, 0.008f, 0.32f);
  Finish(s, 0.5f);
  return s;
}

std::vector<float> MakePedalHiss(float seconds) {
  Noise noise(12);
  BandPass band(4000, 1.5f);
  auto s = Render(seconds, [&](std::size_t, float t) {
    // Over the 0.5 s clip the centre slides from 4,200 to 2,700 Hz. Set changes only the
    // coefficients and keeps the filter's memory, so the noise runs on without a break. A clip
    // longer than 1.4 s would take the formula below zero.
    band.Set(4200 - 3000 * t, 1.5f);  // the dump falls in pitch as the pressure goes
    return band(noise.Next()) * std::min(1.0f, t / 0.01f) * std::exp(-t / 0.14f);
  });
  Finish(s, 0.3f);
  return s;
}

std::vector<float> MakeGearShift(float seconds) {
  auto s = Air(seconds, 1800, 1.2f, 13, 0.002f, 0.03f);
  AddThump(s, 0.0f, 90, 0.4f, 14);
  Finish(s, 0.22f);
  return s;
}

// A 0.5 s beep at 1 kHz with soft edges, then quiet.
std::vector<float> MakeReverseBeeper(float seconds) {
  auto s = Render(seconds, [](std::size_t, float t) {
    if (t >= 0.5f) return 0.0f;
    // The smallest of the three wins: a 10 ms rise, a flat 1, then a 10 ms fall that reaches zero
    // at 0.5 s.
    float edge = std::min({1.0f, t / 0.01f, (0.5f - t) / 0.01f});
    return (std::sin(kTwoPi * 1000 * t) + 0.25f * std::sin(kTwoPi * 3000 * t)) * edge;
  });
  Level(s, 0.3f);
  return s;
}

std::vector<float> MakeIndicatorTicks(float seconds) {
  auto tick = [](float t, float hz) {
    return t < 0 ? 0.0f : std::sin(kTwoPi * hz * t) * std::exp(-t / 0.006f);
  };
  auto s = Render(seconds, [&](std::size_t, float t) {
    // The ticks start 0.4 s apart in a 0.8 s loop, so they stay evenly spaced across the repeat.
    // The second is lower and softer, like a relay letting go.
    return tick(t - 0.002f, 2100) + 0.8f * tick(t - 0.402f, 1500);
  });
  Level(s, 0.25f);
  return s;
}

std::vector<float> RenderTyreSqueal(float seconds) {
  Noise noise(21);
  LowPass wobble(6);
  float phase = 0;
  return Render(seconds, [&](std::size_t, float) {
    // A narrow howl whose pitch wanders as the rubber grips and lets go.
    float hz = 1050 + 900 * wobble(noise.Next());
    // The phase is summed sample by sample because the pitch changes; computing it from the time
    // would make the wave jump with each change. Wrapping it to 0 .. 1 keeps the float precise.
    phase += hz / kRate;
    phase -= std::floor(phase);
    float w = kTwoPi * phase;
    return std::sin(w) + 0.35f * std::sin(2 * w) + 0.1f * noise.Next();
  });
}

std::vector<float> MakeCollisionThump(float seconds) {
  std::vector<float> s(Frames(seconds));
  AddThump(s, 0.0f, 55, 1.0f, 31);
  // A higher, lighter knock 10 ms after the first thickens the impact.
  AddThump(s, 0.01f, 130, 0.5f, 32);
  // A panel's ring: a few partials that are not harmonics.
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    float ring = std::sin(kTwoPi * 523 * t) + 0.6f * std::sin(kTwoPi * 1371 * t) +
                 0.3f * std::sin(kTwoPi * 2093 * t);
    s[i] += 0.25f * ring * std::exp(-t / 0.09f);
  }
  // Scaling comes last, once both thumps and the ring are in, so the peak holds for the whole mix.
  Finish(s, 0.6f);
  return s;
}

}  // namespace

platform::AudioClipRef Horn() {
  // 0.5 s holds whole cycles of 350 and 440 Hz, so the loop has no seam.
  static const auto clip = Lazy("horn", 0.5f, MakeHorn, true);
  return clip;
}
platform::AudioClipRef HornTap() {
  static const auto clip = Lazy("horn_tap", 0.35f, MakeHornTap);
  return clip;
}
platform::AudioClipRef DoorOpen() {
  static const auto clip =
      Lazy("door_open", 1.1f, [](float seconds) { return MakeDoor(true, seconds); });
  return clip;
}
platform::AudioClipRef DoorClose() {
  static const auto clip =
      Lazy("door_close", 1.1f, [](float seconds) { return MakeDoor(false, seconds); });
  return clip;
}
platform::AudioClipRef BrakeRelease() {
  static const auto clip = Lazy("brake_release", 1.1f, MakeBrakeRelease);
  return clip;
}
platform::AudioClipRef PedalHiss() {
  static const auto clip = Lazy("pedal_hiss", 0.5f, MakePedalHiss);
  return clip;
}
platform::AudioClipRef GearShift() {
  static const auto clip = Lazy("gear_shift", 0.14f, MakeGearShift);
  return clip;
}
platform::AudioClipRef ReverseBeeper() {
  // The beeper ends in silence and starts from zero, so it can loop without a cross-fade.
  static const auto clip = Lazy("reverse_beeper", 1.0f, MakeReverseBeeper, true);
  return clip;
}
platform::AudioClipRef IndicatorTicks() {
  static const auto clip = Lazy("indicator_ticks", 0.8f, MakeIndicatorTicks, true);
  return clip;
}
platform::AudioClipRef TyreSqueal() {
  // The noise has no whole cycle to loop on, so its last 0.3 s is folded onto the start, leaving a
  // loop of 1.3 s.
  static const auto clip = LazyLoop("tyre_squeal", 1.6f, 0.3f, 0.35f, RenderTyreSqueal);
  return clip;
}
platform::AudioClipRef CollisionThump() {
  static const auto clip = Lazy("collision", 0.6f, MakeCollisionThump);
  return clip;
}

}  // namespace art::sound
