// The game's one palette, shared by the world's models, the screens and their icons, so that a
// colour changed here changes everywhere it is used.
#pragma once

#include <cstdint>

#include "platform/ui/Widget.h"

namespace art {

// A colour from a 0xRRGGBB web triple, opaque unless told otherwise.
platform::ui::Color Hex(std::uint32_t rgb, float alpha = 1);

namespace palette {
// World
inline const platform::ui::Color asphalt = Hex(0x3C3F44);
inline const platform::ui::Color marking = Hex(0xF2F2F2);
inline const platform::ui::Color markingYellow = Hex(0xF2C12E);
inline const platform::ui::Color kerb = Hex(0xB8B8B0);
inline const platform::ui::Color pavement = Hex(0xC9C4BA);
inline const platform::ui::Color grass = Hex(0x6BBF59);
// The bus
inline const platform::ui::Color busLivery = Hex(0xF4B400);
inline const platform::ui::Color busWindowBand = Hex(0x1E2A38);
inline const platform::ui::Color busRoof = Hex(0xF7F7F2);
inline const platform::ui::Color bumper = Hex(0x1A1A1A);
// Light and sky
inline const platform::ui::Color sun = Hex(0xFFF4E0);
inline const platform::ui::Color ambientSky = Hex(0xBFD8FF);
inline const platform::ui::Color ambientGround = Hex(0x8A8070);
inline const platform::ui::Color clearHorizon = Hex(0xE0F3FF);
inline const platform::ui::Color clearZenith = Hex(0x6FB1F2);
}  // namespace palette

}  // namespace art
