// A traffic car heard from where it is: a small engine whose rpm follows the car's own speed
// through a made-up gearbox, pitched up as it comes and down as it goes, and a beep of its
// horn when it has been held up a while.
#pragma once

#include <functional>
#include <memory>

#include "art/sound/EngineVoice.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Scene.h"

namespace art::sound {

class CarSound : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> engineSound;
  platform::Handle<platform::AudioSource> horn;
  std::shared_ptr<EngineVoice> voice;
  std::function<bool()> blocked;  // the car is held up by what is ahead
  float honkAfter = 2.5f;         // seconds held before it beeps

  void Start() override;
  void Update() override;

 private:
  float Doppler(platform::Vec3 at, float dt);

  platform::Vec3 last_;
  float lastDistance_ = -1;  // to the listener, at the last frame
  float shift_ = 1;          // of pitch, smoothed
  float speed_ = 0;          // m/s, smoothed
  float heldFor_ = 0;
  bool honked_ = false;
};

// Gives the car its placed players and the component driving them; `seed` varies its voice.
CarSound& AddCarSound(platform::Scene& scene, platform::GameObject& car, std::uint32_t seed);

}  // namespace art::sound
