// Steps every audio player each frame and holds the global audio pause. Headless, this is the
// whole of audio; a device backend mirrors the players' state onto real sound.
#pragma once

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace platform {

// Receives what the players do, to make it heard (the window's mixer implements it).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Started(const AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
  virtual void Stopped(const AudioSource& source) = 0;
  virtual void SetPaused(bool paused) = 0;
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine&) {}

  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  void SetBackend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* backend() const { return backend_; }

  void Register(AudioSource& source) { sources_.push_back(&source); }
  void Unregister(AudioSource& source);

  void FrameEnd(float scaledDelta) override;

 private:
  std::vector<AudioSource*> sources_;
  AudioBackend* backend_ = nullptr;
  bool paused_ = false;
};

}  // namespace platform
