// An audio player on a scene object: one main clip with play, pause and stop, plus one-shot
// clips that overlap it. Playback advances with scaled frame time and halts while the global
// audio pause is on.
#pragma once

#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"

namespace platform {

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  // Plays `oneShot` once over whatever the player is playing.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  // The main clip (not paused) or a one-shot is sounding.
  bool isPlaying() const { return (playing_ && !paused_) || !oneShots_.empty(); }
  float playbackTime() const { return position_; }
  std::size_t oneShotsPlaying() const { return oneShots_.size(); }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Advances playback; called by the audio system each frame.
  void Advance(float seconds);

 private:
  struct OneShot {
    AudioClipRef clip;
    float remaining;
  };
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0;
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
