/*
 * Keeps the stored mute flags and the visible buttons in step. Start shows the saved state; a
 * press stores the new flag, reloads the cached audio switches and then swaps that pair of
 * buttons.
 */
#include "state/Settings.h"

#include "platform/core/GameObject.h"
#include "state/GameConfiguration.h"

namespace {
void Show(const platform::Handle<platform::ui::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}
}  // namespace

void Settings::Start() {
  CheckForMusic();
}

void Settings::CheckForMusic() {
  MusicVal = GameConfiguration::GetIntegerKeyValue(GameConfiguration::MusicKey);
  SoundVal = GameConfiguration::GetIntegerKeyValue(GameConfiguration::SoundKey);
  Show(MusicOffBtn, MusicVal == 0);
  Show(MusicOnBtn, MusicVal != 0);
  Show(SoundOffBtn, SoundVal == 0);
  Show(SoundOnBtn, SoundVal != 0);
}

void Settings::OnMusicBtnClick(bool val) {
  // The stored value is a mute flag, hence the inversion: true, meaning sound on, stores 0.
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::MusicKey, val ? 0 : 1);
  // SoundsController reads the cached flags rather than the store, so without this reload the
  // press would not be heard.
  GameConfiguration::LoadAudioSwitches();
  CheckForMusic(val);
}

void Settings::CheckForMusic(bool val) {
  Show(MusicOnBtn, !val);
  Show(MusicOffBtn, val);
}

void Settings::OnSoundBtnClick(bool val) {
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::SoundKey, val ? 0 : 1);
  GameConfiguration::LoadAudioSwitches();
  CheckForSound(val);
}

void Settings::CheckForSound(bool val) {
  Show(SoundOnBtn, !val);
  Show(SoundOffBtn, val);
}
