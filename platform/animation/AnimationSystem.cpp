#include "platform/animation/AnimationSystem.h"

#include <algorithm>

#include "platform/animation/Animator.h"

namespace platform {

void AnimationSystem::Register(Animator& animator) {
  animators_.emplace_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) {
  std::erase_if(animators_, [&](const Handle<Animator>& h) { return !h || h.get() == &animator; });
}

void AnimationSystem::FrameEnd(float scaledDelta) {
  std::erase_if(animators_, [](const Handle<Animator>& h) { return !h; });
  // Playback and hand goals move only what is drawn.
  if (!engine_.seen()) return;
  // Animators registered during the pass join next frame.
  const std::size_t count = animators_.size();
  for (std::size_t i = 0; i < count; ++i) {
    Animator* a = animators_[i].get();
    if (a && a->isActiveAndEnabled()) a->Advance(scaledDelta);
  }
}

}  // namespace platform
