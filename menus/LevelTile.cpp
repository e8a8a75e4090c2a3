/*
 * Redraws the tile every frame from its button's interactable flag and the saved results, so an
 * unlock or a change of mode shows by itself.
 */
#include "menus/LevelTile.h"

#include "platform/core/GameObject.h"
#include "play/LevelResult.h"
#include "state/GameConfiguration.h"

void LevelTile::Update() {
  if (!button) return;
  const bool open = button->interactable;
  const int mode = GameConfiguration::GetIntegerKeyValue(GameConfiguration::SelectedModeKey);
  const int earned = open ? LevelResult::Stars(mode, level) : 0;
  if (number) number->color = open ? openInk : lockedInk;
  if (padlock) padlock->gameObject().SetActive(!open);
  if (unlockOffer) unlockOffer->SetActive(!open);
  for (std::size_t i = 0; i < stars.size(); ++i) {
    if (!stars[i]) continue;
    stars[i]->gameObject().SetActive(open);
    // With 2 stars earned, positions 0 and 1 get the earned sprite and the rest the missing one.
    stars[i]->sprite = static_cast<int>(i) < earned ? starEarned : starMissing;
  }
  if (!bestTime) return;
  const float best = open ? LevelResult::BestTime(mode, level) : 0;
  // A best time of 0 leaves the text blank.
  bestTime->text = best > 0 ? LevelResult::Clock(best) : "";
  bestTime->color = openInk;
}
