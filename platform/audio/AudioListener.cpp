/*
 * Enabling makes this object the current listener; disabling withdraws it, unless another has
 * taken over since.
 */
#include "platform/audio/AudioListener.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

namespace platform {

void AudioListener::OnEnable() {
  engine().system<AudioSystem>().SetListener(this);
}

void AudioListener::OnDisable() {
  engine().system<AudioSystem>().DropListener(this);
}

}  // namespace platform
