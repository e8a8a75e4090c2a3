// The game's pictures as code: icons from the shipped icon font or drawn from shapes, the splash
// logo, the gift wheel and the dials, all in the screens' palette.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Image.h"

namespace art::icons {

using platform::ui::SpriteRef;

// An icon by name: "coins", "fuel", "passengers", "clock", "lock", "star", "star_empty", "gear",
// "music", "sound", "sound_off", "pause", "play", "home", "restart", "next", "prev", "video",
// "gift", "door", "door_open", "horn", "camera", "info", "close", "back", "calendar", "trophy",
// "check", "share", "rate", "games", "exit", "privacy", "bus", "modes", "brake", "gas", "left",
// "right", "stop", "rating_star" (a plain star for a face that lights), and "promo_" with a game's
// name. White on a coloured face unless the icon has colours of its own (coins, fuel, stars, lock);
// an unknown name gives an empty picture.
SpriteRef Icon(const std::string& name);
// The same icon drawn in `ink`, for a light background.
SpriteRef Icon(const std::string& name, platform::ui::Color ink);

// The splash logo: the bus on a road under the game's name.
SpriteRef SplashLogo();
// The gift wheel: one coloured slice per prize with its amount, the first slice centred at the
// top and the rest following counter-clockwise, as the wheel's segments lie.
SpriteRef GiftWheel(const std::vector<int>& prizes);
// A steering wheel seen from the driver's seat.
SpriteRef SteeringWheel();
// A round dial face with ticks and a red arc: at the high end of its scale (a speedometer), or
// at the low end for a fuel gauge.
SpriteRef DialFace(bool redAtLowEnd);
// A dial's needle, pointing straight up from the dial's centre; the HUD turns it.
SpriteRef Needle();
// The bus's arrow on the minimap, pointing up.
SpriteRef BusArrow();

}  // namespace art::icons
