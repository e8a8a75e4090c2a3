/*
 * Builds a looping player on a child object and, each frame, starts or stops it to match a
 * condition.
 */
#include "art/sound/SoundWhile.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace art::sound {

SoundWhile& AddSoundWhile(platform::Scene& scene, platform::GameObject& object,
                          const platform::AudioClipRef& loop, float volume,
                          std::function<bool()> when) {
  // The child takes the clip's name, so `loop` must not be null.
  auto& source = scene.CreateObject(loop->name, &object).AddComponent<platform::AudioSource>();
  source.clip = loop;
  source.loop = true;
  source.volume = volume;
  source.spatialBlend = 1;
  source.minDistance = 6;
  source.maxDistance = 70;
  auto& sound = source.gameObject().AddComponent<SoundWhile>();
  sound.source = source;
  sound.when = std::move(when);
  return sound;
}

void SoundWhile::Update() {
  if (!source || !when) return;
  const bool on = when();
  // Acts only when player and condition disagree, so a running loop is left alone.
  if (on == source->isPlaying()) return;
  if (on)
    source->Play();
  else
    source->Stop();
}

}  // namespace art::sound
