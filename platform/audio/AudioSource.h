// An audio player on a scene object: one main clip (or a live voice) with play, pause and stop,
// plus one-shot clips that overlap it. Playback advances with scaled frame time and halts while
// the global audio pause is on. A placed player is heard from where its object is.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioStream.h"
#include "platform/core/Component.h"

namespace platform {

// The mixer's groups, each with its own volume and mute.
enum class AudioBus { Effects, Music };

class AudioSource : public Component {
 public:
  AudioClipRef clip;
  // Played instead of a clip while the player plays; it never ends by itself.
  std::shared_ptr<AudioStream> stream;
  float volume = 1;
  // The sound's own swell or fade, set by what drives it; under `volume`, which stays the
  // player's setting (a duck lowers it and gives it back).
  float level = 1;
  bool loop = false;
  bool playOnAwake = false;
  AudioBus bus = AudioBus::Effects;
  // A screen's player, heard through the global audio pause and timed in unscaled time: the
  // pause screen's buttons still click.
  bool ignoresPause = false;
  float spatialBlend = 0;   // 0: heard as it is; 1: placed at the object, panned and faded
  float minDistance = 3;    // metres within which a placed sound is at full volume
  float maxDistance = 120;  // metres beyond which it is silent

  struct OneShot {
    AudioClipRef clip;
    float remaining;
    float volume;
    std::uint64_t id;
  };

  void Play();
  // Plays `oneShot` once over whatever the player is playing.
  void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1);
  void Pause();
  void UnPause();
  void Stop();
  // The main clip (not paused) or a one-shot is sounding.
  bool isPlaying() const { return mainPlaying() || !oneShots_.empty(); }
  bool mainPlaying() const { return playing_ && !paused_; }
  bool paused() const { return playing_ && paused_; }
  float playbackTime() const { return position_; }
  std::size_t oneShotsPlaying() const { return oneShots_.size(); }
  const std::vector<OneShot>& oneShots() const { return oneShots_; }
  // Counts of Play and Stop calls, so the mixer tells a restart or a cut from an ending.
  std::uint64_t plays() const { return plays_; }
  std::uint64_t stops() const { return stops_; }
  std::uint64_t oneShotsStarted() const { return shots_; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;

  // Advances playback; called by the audio system each frame.
  void Advance(float seconds);

 private:
  bool playing_ = false;
  bool paused_ = false;
  float position_ = 0;
  std::uint64_t plays_ = 0, stops_ = 0, shots_ = 0;
  static inline std::uint64_t nextShot_ = 1;  // one count for all players: ids never repeat
  std::vector<OneShot> oneShots_;
};

}  // namespace platform
