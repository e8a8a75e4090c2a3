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
// Screens: light opaque panels with dark ink, one primary for buttons, gold for rewards and
// coins, red for danger; every ink keeps 4.5:1 against what it sits on.
inline const platform::ui::Color panel = Hex(0xFAF7F0);
inline const platform::ui::Color panelEdge = Hex(0xD9D2C3);
inline const platform::ui::Color card = Hex(0xEDE7DA);
inline const platform::ui::Color ink = Hex(0x1E2A38);
inline const platform::ui::Color inkSoft = Hex(0x4A5568);
inline const platform::ui::Color onPrimary = Hex(0xFFFFFF);
inline const platform::ui::Color primary = Hex(0x1565C0);
inline const platform::ui::Color secondary = Hex(0xDCE3EC);
inline const platform::ui::Color accent = Hex(0xF4B400);
inline const platform::ui::Color accentDeep = Hex(0xB07800);
inline const platform::ui::Color danger = Hex(0xC62828);
inline const platform::ui::Color success = Hex(0x2E7D32);
inline const platform::ui::Color hudPlate = Hex(0x1E2A38, 0.88f);
inline const platform::ui::Color menuBackdrop = Hex(0x16324F);
}  // namespace palette

}  // namespace art
