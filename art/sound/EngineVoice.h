// A combustion engine's voice, made live from its state: the firing frequency (rpm / 60 x
// cylinders / 2) with its harmonics, brighter and louder under load, a lumpy beat at the
// crank's own turn, combustion noise pulsed by each firing, and a turbo's whine at high rpm.
#pragma once

#include <cstdint>

#include "art/sound/Dsp.h"
#include "platform/audio/AudioStream.h"

namespace art::sound {

struct EngineState {
  float rpm = 0;   // 0: stopped, silent
  float load = 0;  // 0 coasting .. 1 full throttle
};

struct EngineTone {
  int cylinders = 6;
  float turbo = 1;      // share of turbo whine
  float roughness = 1;  // share of combustion noise
  std::uint32_t seed = 1;
};

EngineTone BusDiesel();
EngineTone CarPetrol(std::uint32_t seed);

class EngineVoice final : public platform::AudioStream {
 public:
  explicit EngineVoice(EngineTone tone = BusDiesel());
  // The state to glide to over the next few milliseconds.
  void Set(EngineState state) { target_ = state; }
  // The firing frequency it sounds now, in Hz.
  float firingHz() const;

  void Render(std::span<float> mono, int sampleRate) override;

 private:
  EngineTone tone_;
  EngineState target_, now_;
  Noise noise_;
  BandPass combustion_{700, 0.9f};
  LowPass body_{2600};
  LowPass rumble_{90};
  double phase_ = 0;       // of the firing, in cycles
  double crank_ = 0;       // of the crank, in cycles
  double turboPhase_ = 0;  // in cycles
};

}  // namespace art::sound
