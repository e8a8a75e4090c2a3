/*
 * Adds up the distance an object moves and plays one footstep each time it reaches a stride.
 */
#include "art/sound/Footsteps.h"

#include "art/sound/WorldClips.h"
#include "platform/core/GameObject.h"

namespace art::sound {

Footsteps& AddFootsteps(platform::GameObject& walker, int seed) {
  auto& source = walker.AddComponent<platform::AudioSource>();
  source.spatialBlend = 1;
  source.minDistance = 2;
  source.maxDistance = 25;
  source.volume = 0.5f;
  auto& steps = walker.AddComponent<Footsteps>();
  steps.source = source;
  // Seeds 0 to 4 give strides of 0.70 to 0.78 m, so walkers do not all step together.
  steps.strideLength = 0.7f + 0.02f * static_cast<float>(seed % 5);
  return steps;
}

void Footsteps::Start() {
  TickOnlyIfHeard();
  last_ = gameObject().transform().position();
  // Names of different lengths start at different step numbers.
  step_ = static_cast<int>(gameObject().name().size());
}

void Footsteps::Update() {
  const platform::Vec3 at = gameObject().transform().position();
  const float moved = (at - last_).Length();
  last_ = at;
  // A jump (placed, boarded) is not a walk.
  if (moved > 2) return;
  walked_ += moved;
  if (walked_ < strideLength || !source) return;
  // The overshoot is dropped, so a frame plays at most one step.
  walked_ = 0;
  source->PlayOneShot(Footstep(step_++));
}

}  // namespace art::sound
