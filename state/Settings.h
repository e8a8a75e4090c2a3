// The music and sound switches of a settings screen: which button of each pair shows tells
// the stored state, and a press stores the player's choice.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Button.h"

class Settings : public platform::Component {
 public:
  platform::Handle<platform::ui::Button> MusicOnBtn;   // shown while music is off ("Music" 1)
  platform::Handle<platform::ui::Button> SoundOnBtn;   // shown while effects are off
  platform::Handle<platform::ui::Button> MusicOffBtn;  // shown while music is on ("Music" 0)
  platform::Handle<platform::ui::Button> SoundOffBtn;

  // Reads both stored switches and shows the matching buttons.
  void CheckForMusic();
  // val true turns music on (stores 0), false turns it off (stores 1).
  void OnMusicBtnClick(bool val);
  void CheckForMusic(bool val);
  void OnSoundBtnClick(bool val);
  void CheckForSound(bool val);

  void Start() override;

 private:
  int MusicVal = 0;
  int SoundVal = 0;
};
