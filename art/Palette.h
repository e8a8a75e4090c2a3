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
// The route to follow, drawn on the road: a green no marking or livery uses.
inline const platform::ui::Color guidance = Hex(0x3DDC84, 0.7f);
// The bus
inline const platform::ui::Color busLivery = Hex(0xF4B400);
inline const platform::ui::Color busWindowBand = Hex(0x1E2A38);
inline const platform::ui::Color busRoof = Hex(0xF7F7F2);
inline const platform::ui::Color bumper = Hex(0x1A1A1A);
// Model details
inline const platform::ui::Color glass = Hex(0x2A3B4E);
inline const platform::ui::Color doorway = Hex(0x11151A);
inline const platform::ui::Color tyre = Hex(0x232323);
inline const platform::ui::Color hub = Hex(0xB9BEC4);
inline const platform::ui::Color headlamp = Hex(0xFFF6D8);
inline const platform::ui::Color brakeLens = Hex(0x8A1A14);
inline const platform::ui::Color indicatorLens = Hex(0xB07A18);
inline const platform::ui::Color signBoard = Hex(0x15181C);
inline const platform::ui::Color signText = Hex(0xFFB020);
inline const platform::ui::Color metal = Hex(0x8C949C);
inline const platform::ui::Color darkMetal = Hex(0x4A5058);
// Buildings: warm and cool pastels with darker roofs
inline const platform::ui::Color facades[] = {Hex(0xE8D8C3), Hex(0xF2C6A0), Hex(0xC9DDE8),
                                              Hex(0xD7E3C8), Hex(0xF0E1A8), Hex(0xE4C1C9),
                                              Hex(0xCFCFD6), Hex(0xB8D4CC)};
inline const platform::ui::Color roofs[] = {Hex(0x6E5A50), Hex(0x5A6470), Hex(0x7A4A3A),
                                            Hex(0x54595E)};
// Traffic and people
inline const platform::ui::Color carPaints[] = {Hex(0xD93B3B), Hex(0x2F6FD6), Hex(0xF2F2F2),
                                                Hex(0x3A3A40), Hex(0x2E9E6A), Hex(0xF29E2E),
                                                Hex(0x9AA3AD)};
inline const platform::ui::Color skins[] = {Hex(0xF1C8A6), Hex(0xD9A47E), Hex(0xA8734E),
                                            Hex(0x6E4A32)};
inline const platform::ui::Color tops[] = {Hex(0xD64545), Hex(0x3E7CC9), Hex(0x49A36B),
                                           Hex(0xE0B23A), Hex(0x7A5AA8), Hex(0xEDEDED),
                                           Hex(0x404650)};
inline const platform::ui::Color trousers[] = {Hex(0x2B3A55), Hex(0x3A3A3A), Hex(0x6B5844),
                                               Hex(0x8893A0)};
inline const platform::ui::Color hair[] = {Hex(0x2A1E16), Hex(0x5C3A1E), Hex(0xC9A15A),
                                           Hex(0x888888)};
// Street and stations
inline const platform::ui::Color foliage = Hex(0x4FA048);
inline const platform::ui::Color trunk = Hex(0x7A5533);
inline const platform::ui::Color shelterGlass = Hex(0xBFE3F5, 0.45f);
inline const platform::ui::Color stopBlue = Hex(0x1F6FC2);
inline const platform::ui::Color fuelRed = Hex(0xD8322B);
inline const platform::ui::Color canopy = Hex(0xF4F4F4);
inline const platform::ui::Color washBlue = Hex(0x2F7FD0);
inline const platform::ui::Color brush = Hex(0x3FA7E0);
inline const platform::ui::Color mud = Hex(0x6B4F33);
inline const platform::ui::Color foam = Hex(0xF5F8FF);
inline const platform::ui::Color water = Hex(0x7FC4E8);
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
