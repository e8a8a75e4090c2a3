// One tile of the level grid as the player reads it: the level's number, a padlock while it is
// locked, the stars it earned and its best time, for the mode now selected.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class LevelTile : public platform::Component {
 public:
  int level = 0;  // index within the mode
  platform::Handle<platform::ui::Button> button;
  platform::Handle<platform::ui::Label> number, bestTime;
  platform::Handle<platform::ui::Image> padlock;
  platform::Handle<platform::GameObject> unlockOffer;  // the video offer beside a locked tile
  std::vector<platform::Handle<platform::ui::Image>> stars;
  platform::ui::SpriteRef starEarned, starMissing;
  platform::ui::Color openInk, lockedInk;

  void Update() override;
};
