// One reward of the timed-reward kit: what it pays (a unit name, which the game also uses as
// the saved key that receives it), how much, and the picture the window shows.
#pragma once

#include <string>

#include "platform/ui/Image.h"

namespace platform::rewards {

struct RewardRecord {
  std::string unit;
  int amount = 0;
  ui::SpriteRef picture;
};

}  // namespace platform::rewards
