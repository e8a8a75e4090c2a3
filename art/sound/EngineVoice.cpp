#include "art/sound/EngineVoice.h"

#include <array>

namespace art::sound {
namespace {

constexpr int kHarmonics = 10;
constexpr float kGlide = 0.004f;  // per-sample share towards the new state (about 6 ms)
// Idle near -26 dBFS and a full pull near -17 dBFS (RMS): the loudest steady sound of a drive,
// with room left for the horn and a hit.
constexpr float kLevel = 0.42f;

}  // namespace

EngineTone BusDiesel() {
  return {6, 1, 1, 11};
}

EngineTone CarPetrol(std::uint32_t seed) {
  return {4, 0.3f, 0.5f, seed};
}

EngineVoice::EngineVoice(EngineTone tone) : tone_(tone), noise_(tone.seed) {}

float EngineVoice::firingHz() const {
  return now_.rpm / 60 * static_cast<float>(tone_.cylinders) / 2;
}

void EngineVoice::Render(std::span<float> mono, int sampleRate) {
  const float dt = 1.0f / static_cast<float>(sampleRate);
  std::array<float, kHarmonics> weight{};
  std::size_t n = 0;
  for (float& out : mono) {
    // Under load the upper harmonics rise, as a labouring diesel gets harsher.
    if (n++ % 32 == 0) {
      const float tilt = 1.5f - 0.6f * now_.load;
      for (int k = 0; k < kHarmonics; ++k)
        weight[static_cast<std::size_t>(k)] = std::pow(static_cast<float>(k + 1), -tilt);
    }
    now_.rpm += (target_.rpm - now_.rpm) * kGlide;
    now_.load += (target_.load - now_.load) * kGlide;
    // Arrived, not ever closer: no creeping into denormal numbers either.
    if (std::fabs(target_.rpm - now_.rpm) < 0.01f) now_.rpm = target_.rpm;
    if (std::fabs(target_.load - now_.load) < 1e-4f) now_.load = target_.load;
    const float f = firingHz();
    phase_ += f * dt;
    crank_ += f * dt / (static_cast<float>(tone_.cylinders) / 2);
    turboPhase_ += f * 23 * dt;
    phase_ -= std::floor(phase_);
    crank_ -= std::floor(crank_);
    turboPhase_ -= std::floor(turboPhase_);
    if (now_.rpm < 1) {
      out = 0;
      continue;
    }
    // Harmonics of the firing by the sine recurrence: one sine and one cosine a sample.
    const float w = kTwoPi * static_cast<float>(phase_);
    const float c2 = 2 * std::cos(w);
    float prev = 0, cur = std::sin(w), tone = 0;
    for (float k : weight) {
      tone += cur * k;
      float next = c2 * cur - prev;
      prev = cur;
      cur = next;
    }
    // Cylinders never fire quite alike: a beat at the crank's turn.
    const float lump = 1 + 0.18f * std::sin(kTwoPi * static_cast<float>(crank_));
    // Each firing is a burst of noise.
    const float half = 0.5f + 0.25f * c2;
    const float pulse = half * half * half * half * half * half;
    const float bang = combustion_(noise_.Next()) * pulse * (0.5f + 1.5f * now_.load);
    const float deep = rumble_(noise_.Next()) * 2.5f;
    const float high = std::clamp((now_.rpm - 1200) / 1400, 0.0f, 1.0f);
    const float whine = std::sin(kTwoPi * static_cast<float>(turboPhase_)) * high * high *
                        (0.2f + 0.8f * now_.load) * 0.05f * tone_.turbo;
    const float level = 0.45f + 0.35f * now_.load + 0.2f * high;
    out = body_((tone * 0.32f * lump + bang * 0.9f * tone_.roughness + deep) * level + whine) *
          kLevel;
  }
}

}  // namespace art::sound
