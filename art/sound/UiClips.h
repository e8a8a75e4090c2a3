// Sounds of the screens and of rewards, each made the first time it is heard.
#pragma once

#include "platform/audio/AudioClip.h"

namespace art::sound {

platform::AudioClipRef ButtonClick();    // a short, soft tick
platform::AudioClipRef SpecialButton();  // two bright bell notes rising a fifth
platform::AudioClipRef Coin();           // the two-note ring of a coin landing
platform::AudioClipRef RewardJingle();   // a bell arpeggio for a prize
platform::AudioClipRef LevelComplete();  // a short brass fanfare
platform::AudioClipRef LevelFail();      // a soft falling phrase

}  // namespace art::sound
