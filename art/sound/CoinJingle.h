// Rings when the coin balance rises: a coin for a small gain, the reward jingle for a prize.
// It watches the balance itself, so every way of earning is heard, the menu's included.
#pragma once

#include <string>

#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"

namespace art::sound {

class CoinJingle : public platform::Component {
 public:
  platform::Handle<platform::AudioSource> source;
  std::string balanceKey = "Coins";
  int prize = 100;  // a gain this big is a prize

  void Start() override;
  void Update() override;

 private:
  int coins_ = 0;
};

}  // namespace art::sound
