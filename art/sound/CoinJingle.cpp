/*
 * Compares the stored balance with the last frame's and plays one sound per rise.
 */
#include "art/sound/CoinJingle.h"

#include "art/sound/UiClips.h"
#include "platform/core/Engine.h"
#include "platform/prefs/PreferenceStore.h"

namespace art::sound {

void CoinJingle::Start() {
  // Coins already held at the start must not count as a gain.
  coins_ = engine().prefs().GetInt(balanceKey, 0);
}

void CoinJingle::Update() {
  const int coins = engine().prefs().GetInt(balanceKey, 0);
  const int gain = coins - coins_;
  coins_ = coins;
  if (gain <= 0 || !source) return;
  source->PlayOneShot(gain >= prize ? RewardJingle() : Coin());
}

}  // namespace art::sound
