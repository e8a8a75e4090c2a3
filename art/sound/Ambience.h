// The town around the bus: a bed of distant traffic always, birds by day in fair weather, rain
// while it rains, wind while it snows or storms; each fades in and out as the weather turns.
#pragma once

#include "art/sound/Dsp.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace art::sound {

class Ambience : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> bed, rain, wind, birds;

  void Start() override;
  void Update() override;

 private:
  static void Fade(platform::AudioSource* loop, float target, float dt);
  Noise chance_{77};
  float nextBird_ = 3;  // seconds
  int bird_ = 0;
};

Ambience& AddAmbience(platform::Scene& scene);

}  // namespace art::sound
