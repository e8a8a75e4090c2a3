/*
 * Plays a list of clips through one AudioSource on this object. `isPlayingMusic` holds whether
 * music is wanted and `paused_` whether the clip is held; between them they decide if a tap
 * pauses, resumes or starts, and if a newly picked track sounds at once. Start records each source
 * with its volume at the same index, which SetVolume relies on to restore it.
 */
#include "menus/MusicPlayerScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void MusicPlayerScript::Start() {
  for (platform::AudioSource* source : engine().FindObjectsOfType<platform::AudioSource>()) {
    OtherAudioSources.emplace_back(source);
    Volumes.push_back(source->volume);
  }
  musicPlayer = gameObject().GetComponent<platform::AudioSource>();
  if (musicPlayer && !musicClips.empty()) musicPlayer->clip = musicClips[0];
}

void MusicPlayerScript::PlayPauseMusic() {
  if (!musicPlayer) return;
  if (musicPlayer->isPlaying() && !paused_) {
    isPlayingMusic = false;
    if (DancingcatAnimator) DancingcatAnimator->SetEnabled(false);
    if (playPauseBtn) playPauseBtn->overrideSprite = Playbtn;
    musicPlayer->Pause();
    paused_ = true;
    return;
  }
  isPlayingMusic = true;
  if (DancingcatAnimator) DancingcatAnimator->SetEnabled(true);
  if (playPauseBtn) playPauseBtn->overrideSprite = Pausebtn;
  if (paused_)
    musicPlayer->UnPause();
  else
    musicPlayer->Play();
  paused_ = false;
}

void MusicPlayerScript::NextTrack() {
  const int last = static_cast<int>(musicClips.size()) - 1;
  // Wraps at the end: with three clips, 2 goes to 0. With no clips PlayMusic rejects the index.
  count = count >= last ? 0 : count + 1;
  PlayMusic(count);
}

void MusicPlayerScript::PrevTrack() {
  const int last = static_cast<int>(musicClips.size()) - 1;
  count = count <= 0 ? last : count - 1;
  PlayMusic(count);
}

void MusicPlayerScript::PlayMusic(int index) {
  if (!musicPlayer || index < 0 || index >= static_cast<int>(musicClips.size())) return;
  musicPlayer->Stop();
  // The pause belonged to the old clip; left set, the next tap would resume instead of starting
  // the new one.
  paused_ = false;
  musicPlayer->clip = musicClips[static_cast<std::size_t>(index)];
  if (isPlayingMusic) musicPlayer->Play();
}

void MusicPlayerScript::SetVolume() {
  for (std::size_t i = 0; i < OtherAudioSources.size(); ++i) {
    auto& source = OtherAudioSources[i];
    // An empty handle is skipped but keeps its slot, so the indexes still match.
    if (!source) continue;
    source->volume = isPlayingMusic ? minVolumeOthers : Volumes[i];
  }
}

void MusicPlayerScript::StopMusic() {
  if (musicPlayer) musicPlayer->Stop();
  paused_ = false;
}
