#include "platform/audio/AudioSystem.h"

#include <algorithm>

namespace platform {

void AudioSystem::SetPaused(bool paused) {
  paused_ = paused;
  if (backend_) backend_->SetPaused(paused);
}

void AudioSystem::Unregister(AudioSource& source) {
  std::erase(sources_, &source);
}

void AudioSystem::FrameEnd(float scaledDelta) {
  if (paused_) return;
  for (AudioSource* s : sources_)
    if (s->isActiveAndEnabled()) s->Advance(scaledDelta);
}

}  // namespace platform
