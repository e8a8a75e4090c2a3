// A walker's steps, heard from where they are, at the pace their object moves.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace art::sound {

class Footsteps : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> source;
  float strideLength = 0.75f;  // metres a step

  void Start() override;
  void Update() override;

 private:
  platform::Vec3 last_;
  float walked_ = 0;  // metres since the last step
  int step_ = 0;
};

Footsteps& AddFootsteps(platform::GameObject& walker, int seed);

}  // namespace art::sound
