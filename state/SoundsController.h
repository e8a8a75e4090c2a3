// The audio controller: one for the whole run. Keeps the background music looping, and plays
// the button, special-button and horn sounds for every screen.
#pragma once

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

class SoundsController : public platform::Component {
 public:
  static inline platform::Handle<SoundsController> Instance;

  platform::Handle<platform::AudioSource> MusicPlayer;
  platform::Handle<platform::AudioSource> ButtonSfxPlayer;
  platform::AudioClipRef MainmenuMusic;
  platform::AudioClipRef GamePlayMusic;
  platform::AudioClipRef LevelCompleteMusic;
  platform::AudioClipRef LevelFailMusic;
  platform::AudioClipRef ButtonClickSFX;
  platform::AudioClipRef SpecialButtonSfx;
  platform::AudioClipRef HornSound;
  bool musicMute = false;
  bool SoundsMute = false;
  bool StopMsuic = false;

  // Makes `clip` the music (unless muted); it starts sounding on a later frame tick and loops.
  void PlayMusic(const platform::AudioClipRef& clip);
  // As PlayMusic, but the clip sounds once: an end screen's jingle, not a soundtrack.
  void PlayMusicOnce(const platform::AudioClipRef& clip);
  void ButtonSound();
  void SpecialButtonSound();
  // Sounds even while effects are muted.
  void PlayHorn();

  void Awake() override;
  void Update() override;

 private:
  enum class Repeat { Loop, Once, Played };

  void PlayEffect(const platform::AudioClipRef& clip);
  void TakeClip(const platform::AudioClipRef& clip, Repeat repeat);

  Repeat repeat_ = Repeat::Loop;
};
