// A child's laugh that sounds every 6 s of game time, first 6 s after the prop appears.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class babylaugh : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> babyLaugh;

  void Awake() override;

 private:
  platform::Routine LaughWait();
};
