// Steps every audio player each frame and holds the global audio pause. While something
// listens (the sound card, a WAV file, a test), it also mixes each frame's sound: as many
// samples as the frame lasted in unscaled time, so a headless run's sound is as repeatable as
// the run itself.
#pragma once

#include <vector>

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"

namespace platform {

// Hears what the players are asked to do (tests log it).
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  virtual void Started(const AudioSource& source, const AudioClip& clip, bool oneShot) = 0;
  virtual void Stopped(const AudioSource& source) = 0;
  virtual void SetPaused(bool paused) = 0;
};

class AudioSystem final : public EngineSystem {
 public:
  explicit AudioSystem(Engine& engine) : engine_(engine) {}

  bool paused() const { return paused_; }
  void SetPaused(bool paused);
  void SetBackend(AudioBackend* backend) { backend_ = backend; }
  AudioBackend* backend() const { return backend_; }

  void Register(AudioSource& source) { sources_.push_back(&source); }
  void Unregister(AudioSource& source);
  void SetListener(AudioListener* listener) { listener_ = listener; }
  void DropListener(AudioListener* listener);
  // Where placed sounds are heard from now.
  Ears ears() const;

  // The mix goes to every output added; with none, nothing is mixed and sound costs nothing.
  void AddOutput(AudioOutput& output);
  void RemoveOutput(AudioOutput& output);
  AudioMixer& mixer() { return mixer_; }

  // The screens' click: any button may call PlayClick; the scene that builds the audio
  // controller says on which player and with which clip it sounds (an effect, so the sound
  // switch silences it).
  void SetClick(AudioSource& player, AudioClipRef clip);
  void PlayClick();
  // Sounds started on the click's player so far: a button that already sounded (its screen
  // played a click or a special sound of its own) is not clicked a second time.
  std::uint64_t clickPlayerShots() const;

  void FrameEnd(float scaledDelta) override;
  // Mixes `seconds` more of sound to the outputs now; the frame end does this every frame.
  void Mix(float seconds);

 private:
  Engine& engine_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioOutput*> outputs_;
  AudioListener* listener_ = nullptr;
  Handle<AudioSource> clickPlayer_;
  AudioClipRef click_;
  AudioBackend* backend_ = nullptr;
  AudioMixer mixer_;
  std::vector<float> block_;
  double owed_ = 0;  // frames of sound the elapsed time asked for and not yet mixed
  bool paused_ = false;
};

}  // namespace platform
