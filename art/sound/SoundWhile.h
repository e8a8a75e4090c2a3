// Plays its object's looping sound while a condition holds: the fuel pump while a station
// fills the tank, the wash while its brushes turn.
#pragma once

#include <functional>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"

namespace art::sound {

class SoundWhile : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> source;
  std::function<bool()> when;

  void Update() override;
};

// A placed loop on `object` (a child player, so the object's own stay as they are) that
// sounds while `when` holds.
SoundWhile& AddSoundWhile(platform::Scene& scene, platform::GameObject& object,
                          const platform::AudioClipRef& loop, float volume,
                          std::function<bool()> when);

}  // namespace art::sound
