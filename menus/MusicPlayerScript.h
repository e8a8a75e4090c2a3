// The bus's in-cab music player: play/pause, next and previous track, a dancing cat while music
// plays, and a duck that lowers every other sound of the scene while the player's music is on.
#pragma once

#include <vector>

#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class MusicPlayerScript : public platform::Component {
 public:
  platform::Handle<platform::ui::Image> playPauseBtn;
  platform::ui::SpriteRef Playbtn, Pausebtn;
  platform::Handle<platform::Animator> DancingcatAnimator;  // enabled while music plays
  std::vector<platform::Handle<platform::AudioSource>> OtherAudioSources;
  platform::Handle<platform::AudioSource> musicPlayer;
  std::vector<platform::AudioClipRef> musicClips;
  bool isPlayingMusic = false;
  int count = 0;
  std::vector<float> Volumes;
  float minVolumeOthers = 0.3f;

  void PlayPauseMusic();
  void NextTrack();
  void PrevTrack();
  void PlayMusic(int index);
  void SetVolume();
  void StopMusic();

  void Start() override;

 private:
  // The platform's player reports a paused clip as playing, so the pause is tracked here.
  bool paused_ = false;
};
