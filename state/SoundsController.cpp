/*
 * Drives the music player from a per-frame tick and plays one-shot effects on a second source. The
 * Play methods only swap the clip and its repeat mode; Update starts it, restarts it when it ends,
 * and applies the mute flags from GameConfiguration.
 */
#include "state/SoundsController.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "state/GameConfiguration.h"

void SoundsController::Awake() {
  if (Instance) {
    engine().Destroy(gameObject());
    return;
  }
  Instance = this;
  engine().DontDestroyOnLoad(gameObject());
}

void SoundsController::Update() {
  if (MusicPlayer) {
    // musicMute still holds the previous tick's value here, so after unmuting the music starts one
    // frame later.
    if (!musicMute && !MusicPlayer->isPlaying() && !StopMsuic && repeat_ != Repeat::Played) {
      MusicPlayer->Play();
      // Marks the single play as used, so the clip is not restarted when it ends or after a mute.
      if (repeat_ == Repeat::Once) repeat_ = Repeat::Played;
    }
    if (StopMsuic) MusicPlayer->Stop();
  }
  SoundsMute = GameConfiguration::SoundFx != 0;
  if (GameConfiguration::MusicFx != 0) {
    musicMute = true;
    if (MusicPlayer && MusicPlayer->isPlaying()) MusicPlayer->Stop();
  } else {
    musicMute = false;
  }
  // The switches silence the whole mix of their kind: the bus radio and the engine too.
  platform::AudioMixer& mixer = engine().system<platform::AudioSystem>().mixer();
  mixer.SetMuted(platform::AudioBus::Music, musicMute);
  mixer.SetMuted(platform::AudioBus::Effects, SoundsMute);
}

void SoundsController::PlayMusic(const platform::AudioClipRef& clip) {
  TakeClip(clip, Repeat::Loop);
}

void SoundsController::PlayMusicOnce(const platform::AudioClipRef& clip) {
  TakeClip(clip, Repeat::Once);
}

void SoundsController::TakeClip(const platform::AudioClipRef& clip, Repeat repeat) {
  // A request made while muted is dropped, leaving the previous clip and repeat mode in place.
  if (musicMute || !MusicPlayer) return;
  // The old clip stops here; the frame tick starts the new one once music may sound.
  MusicPlayer->Stop();
  MusicPlayer->clip = clip;
  repeat_ = repeat;
}

void SoundsController::PlayEffect(const platform::AudioClipRef& clip) {
  if (ButtonSfxPlayer) ButtonSfxPlayer->PlayOneShot(clip);
}

void SoundsController::ButtonSound() {
  if (!SoundsMute) PlayEffect(ButtonClickSFX);
}

void SoundsController::SpecialButtonSound() {
  if (!SoundsMute) PlayEffect(SpecialButtonSfx);
}

void SoundsController::PlayHorn() {
  PlayEffect(HornSound);
}
