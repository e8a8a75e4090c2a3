// The mode cards' pictures: a scene of each mode drawn from the game's own palette and shapes,
// the bus in the town by day for the city mode, the bus pulling in to a stop where passengers
// wait at dusk for the story mode. Drawn for a card picture about 1.8 times as wide as high.
#pragma once

#include "platform/ui/Image.h"

namespace art::icons {

inline constexpr float kModePictureAspect = 236.0f / 130.0f;  // width over height

platform::ui::SpriteRef CityModePicture();
platform::ui::SpriteRef StoryModePicture();

}  // namespace art::icons
