/*
 * Builds each picture as a list of simple shapes and hands the list to MakeSprite under a name.
 * Small makers fill in one shape each, private functions group them into icons, and IconShapes
 * picks the group or font glyph for a name. Positions are fractions of the picture, x to the right
 * and y down, and later shapes cover earlier ones, so the order in every list runs from back to
 * front.
 */
#include "art/icons/Icons.h"

#include <cmath>
#include <map>

#include "art/Palette.h"

namespace art::icons {
namespace {

using platform::ui::Color;
using platform::ui::MakeSprite;
using platform::ui::ScreenRect;
using platform::ui::Shape;
using Kind = Shape::Kind;

constexpr float kPi = 3.14159265f;

// The base of the other makers: it sets place, colour and corner rounding and leaves the kind at
// the Shape's default, which they then replace. The rectangle is left, top, width, height.
Shape Box(ScreenRect box, Color color, float round = 0) {
  Shape s;
  s.box = box;
  s.color = color;
  s.round = round;
  return s;
}
Shape Disc(ScreenRect box, Color color) {
  Shape s = Box(box, color);
  s.kind = Kind::Circle;
  return s;
}
Shape Ring(ScreenRect box, Color color, float thickness) {
  Shape s = Box(box, color);
  s.kind = Kind::Ring;
  s.thickness = thickness;
  return s;
}
// Angles are in degrees clockwise from the top, so -90 points left and 90 right. The slice is cut
// from the circle filling `box`, which is the whole picture by default.
Shape Slice(float from, float to, Color color, ScreenRect box = {0, 0, 1, 1}) {
  Shape s = Box(box, color);
  s.kind = Kind::Pie;
  s.from = from;
  s.to = to;
  return s;
}
Shape Glyph(char32_t icon, Color color, ScreenRect box = {0.22f, 0.22f, 0.56f, 0.56f}) {
  Shape s = Box(box, color);
  s.kind = Kind::Icon;
  s.icon = icon;
  return s;
}
Shape Words(std::string text, ScreenRect box, Color color) {
  Shape s = Box(box, color);
  s.kind = Kind::Text;
  s.text = std::move(text);
  return s;
}

// Glyphs of the Fork Awesome font the game ships.
const std::map<std::string, char32_t>& Glyphs() {
  // Built once, on the first call, and shared afterwards. Names drawn from shapes are not listed
  // here; IconShapes must catch those before it looks in this table.
  static const std::map<std::string, char32_t> glyphs{
      {"passengers", 0xF0C0},  {"clock", 0xF017},     {"gear", 0xF013},    {"music", 0xF001},
      {"sound", 0xF028},       {"sound_off", 0xF026}, {"pause", 0xF04C},   {"play", 0xF04B},
      {"home", 0xF015},        {"restart", 0xF01E},   {"next", 0xF051},    {"prev", 0xF048},
      {"video", 0xF03D},       {"gift", 0xF06B},      {"horn", 0xF0A1},    {"camera", 0xF030},
      {"info", 0xF129},        {"close", 0xF00D},     {"back", 0xF060},    {"calendar", 0xF073},
      {"trophy", 0xF091},      {"check", 0xF00C},     {"share", 0xF1E0},   {"rate", 0xF164},
      {"games", 0xF11B},       {"exit", 0xF011},      {"privacy", 0xF132}, {"bus", 0xF207},
      {"modes", 0xF0E8},       {"stop", 0xF041},      {"left", 0xF053},    {"right", 0xF054},
      {"rating_star", 0xF005},
  };
  return glyphs;
}

std::vector<Shape> Coin() {
  return {Disc({0.08f, 0.08f, 0.84f, 0.84f}, palette::accentDeep),
          Disc({0.14f, 0.14f, 0.72f, 0.72f}, palette::accent),
          Ring({0.24f, 0.24f, 0.52f, 0.52f}, palette::accentDeep, 0.14f),
          Glyph(0xF005, palette::accentDeep, {0.34f, 0.34f, 0.32f, 0.32f})};
}

// A fuel pump: the body with its window, the nozzle hanging on a hose at the side.
std::vector<Shape> FuelPump(Color body) {
  // Only the window has a colour of its own; every other part takes `body`, so one ink recolours
  // the whole pump.
  return {Box({0.2f, 0.12f, 0.42f, 0.78f}, body, 0.12f),
          Box({0.27f, 0.2f, 0.28f, 0.22f}, palette::panel, 0.1f),
          Box({0.14f, 0.86f, 0.54f, 0.08f}, body, 0.3f),
          Box({0.62f, 0.3f, 0.14f, 0.07f}, body),
          Box({0.72f, 0.3f, 0.07f, 0.45f}, body, 0.4f),
          Box({0.66f, 0.7f, 0.13f, 0.07f}, body)};
}

std::vector<Shape> Star(bool earned, Color ink) {
  // The full and the empty star fill the same box, so swapping one for the other does not shift
  // it. The full star keeps the accent colour and ignores `ink`.
  if (earned) return {Glyph(0xF005, palette::accent, {0.05f, 0.05f, 0.9f, 0.9f})};
  return {Glyph(0xF006, ink, {0.05f, 0.05f, 0.9f, 0.9f})};
}

std::vector<Shape> Padlock(Color ink) {
  // The shackle is a whole ring reaching down to 0.6; the body starts at 0.42 and hides its lower
  // part. The keyhole goes on last, in the panel colour.
  return {Ring({0.3f, 0.1f, 0.4f, 0.5f}, ink, 0.3f), Box({0.22f, 0.42f, 0.56f, 0.46f}, ink, 0.15f),
          Disc({0.45f, 0.55f, 0.1f, 0.1f}, palette::panel),
          Box({0.48f, 0.6f, 0.04f, 0.14f}, palette::panel)};
}

// A bus door: its frame and two leaves, apart when open.
std::vector<Shape> Door(bool open, Color ink) {
  std::vector<Shape> shapes{Box({0.18f, 0.1f, 0.64f, 0.82f}, ink, 0.08f),
                            Box({0.24f, 0.16f, 0.52f, 0.76f}, palette::primary)};
  float gap = open ? 0.3f : 0.02f;
  // The leaves share the width from 0.26 to 0.74 less the gap, and their outer edges stay put.
  // Shut, each is (0.48 - 0.02) / 2 = 0.23 wide; open, each is 0.09, which leaves 0.35 to 0.65
  // free for the passengers glyph.
  float leaf = (0.48f - gap) / 2;
  shapes.push_back(Box({0.26f, 0.18f, leaf, 0.72f}, ink, 0.1f));
  shapes.push_back(Box({0.74f - leaf, 0.18f, leaf, 0.72f}, ink, 0.1f));
  if (open) shapes.push_back(Glyph(0xF0C0, ink, {0.38f, 0.42f, 0.24f, 0.24f}));
  return shapes;
}

// Pedals stand upright with ridges to grip.
std::vector<Shape> Pedal(Color face) {
  std::vector<Shape> shapes{Box({0.1f, 0.04f, 0.8f, 0.92f}, palette::ink, 0.2f),
                            Box({0.16f, 0.08f, 0.68f, 0.84f}, face, 0.18f)};
  for (int i = 0; i < 4; ++i)
    shapes.push_back(
        Box({0.26f, 0.2f + 0.16f * static_cast<float>(i), 0.48f, 0.06f}, palette::ink, 0.5f));
  return shapes;
}

// Our other games, each by its vehicle.
char32_t PromoGlyph(const std::string& name) {
  if (name == "promo_citytaxi") return 0xF1BA;
  if (name == "promo_truckhaul") return 0xF0D1;
  // A promo name not matched above gets the same glyph as "bus", so a new game still shows a
  // picture.
  return 0xF207;
}

// `inked` tells a colour the caller chose from the default one. Fuel and the empty star use `ink`
// only when it is set, and otherwise their own colours. Coins, the full star and both pedals
// ignore `ink` altogether.
std::vector<Shape> IconShapes(const std::string& name, Color ink, bool inked) {
  if (name == "coins") return Coin();
  if (name == "fuel") return FuelPump(inked ? ink : palette::danger);
  if (name == "star") return Star(true, ink);
  if (name == "star_empty") return Star(false, inked ? ink : palette::ink);
  if (name == "lock") return Padlock(ink);
  if (name == "door") return Door(false, ink);
  if (name == "door_open") return Door(true, ink);
  if (name == "brake") return Pedal(palette::danger);
  if (name == "gas") return Pedal(palette::success);
  if (name.rfind("promo_", 0) == 0)
    return {Glyph(PromoGlyph(name), ink, {0.22f, 0.1f, 0.56f, 0.5f})};
  auto glyph = Glyphs().find(name);
  if (glyph == Glyphs().end()) return {};
  return {Glyph(glyph->second, ink)};
}

}  // namespace

SpriteRef Icon(const std::string& name) {
  return MakeSprite(name, IconShapes(name, palette::onPrimary, false));
}

SpriteRef Icon(const std::string& name, Color ink) {
  return MakeSprite(name, IconShapes(name, ink, true));
}

SpriteRef SplashLogo() {
  const Color road = palette::asphalt, bus = palette::busLivery, band = palette::busWindowBand;
  // The discs' boxes are narrower than they are high, so they come out round only on a wide
  // picture: a wheel of 0.12 by 0.2 is a circle at 5 to 3.
  std::vector<Shape> shapes{
      Box({0, 0, 1, 1}, palette::primary, 0.12f),
      Disc({0.79f, 0.08f, 0.15f, 0.27f}, palette::accent),
      Box({0, 0.78f, 1, 0.22f}, road, 0),
      Box({0.08f, 0.88f, 0.14f, 0.025f}, palette::marking),
      Box({0.34f, 0.88f, 0.14f, 0.025f}, palette::marking),
      Box({0.6f, 0.88f, 0.14f, 0.025f}, palette::marking),
      Box({0.86f, 0.88f, 0.14f, 0.025f}, palette::marking),
      Box({0.16f, 0.38f, 0.68f, 0.38f}, bus, 0.18f),
      Box({0.16f, 0.36f, 0.68f, 0.05f}, palette::busRoof, 0.5f),
      Box({0.2f, 0.45f, 0.6f, 0.13f}, band, 0.2f),
      Box({0.72f, 0.45f, 0.09f, 0.26f}, band, 0.15f),
      Box({0.15f, 0.69f, 0.7f, 0.04f}, palette::bumper, 0.4f),
      Disc({0.26f, 0.66f, 0.12f, 0.2f}, palette::bumper),
      Disc({0.29f, 0.71f, 0.06f, 0.1f}, palette::kerb),
      Disc({0.62f, 0.66f, 0.12f, 0.2f}, palette::bumper),
      Disc({0.65f, 0.71f, 0.06f, 0.1f}, palette::kerb),
      Words("CITY BUS", {0.04f, 0.07f, 0.72f, 0.24f}, palette::onPrimary),
  };
  // The panes start at 0.23 and the last ends at 0.665, short of the tall front window at 0.72.
  // They are added after the dark band so that they show on it.
  for (int i = 0; i < 4; ++i)
    shapes.push_back(Box({0.23f + 0.115f * static_cast<float>(i), 0.47f, 0.09f, 0.09f},
                         palette::ambientSky, 0.2f));
  return MakeSprite("splash_logo", std::move(shapes));
}

SpriteRef GiftWheel(const std::vector<int>& prizes) {
  const Color colours[] = {palette::primary, palette::accent, palette::danger, palette::success,
                           Hex(0x6A1B9A),    Hex(0xEF6C00),   Hex(0x00838F),   Hex(0xAD1457)};
  // Each ink belongs to the slice colour at the same index, so the two tables must be changed
  // together. Both start again after eight prizes.
  const Color inks[] = {palette::onPrimary, palette::ink, palette::onPrimary, palette::onPrimary,
                        palette::onPrimary, palette::ink, palette::onPrimary, palette::onPrimary};
  std::vector<Shape> shapes{Disc({0, 0, 1, 1}, palette::ink)};
  const float n = static_cast<float>(prizes.size());
  // The lower bound of 1 avoids a division by zero for an empty list, which then draws just the
  // rim, hub and gift. Eight prizes give slices of 45 degrees.
  const float step = 360 / std::max(1.0f, n);
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    // The wheel's segments lie counter-clockwise; on screen, slices go by clockwise degrees.
    float centre = -step * static_cast<float>(i);
    shapes.push_back(
        Slice(centre - step / 2, centre + step / 2, colours[i % 8], {0.03f, 0.03f, 0.94f, 0.94f}));
  }
  // The amounts follow in a second pass so that no slice covers a neighbour's text. With eight
  // prizes the second stands at -45 degrees, where x and y are both 0.5 - 0.33 * 0.707, about
  // 0.27: up and to the left.
  for (std::size_t i = 0; i < prizes.size(); ++i) {
    float a = -step * static_cast<float>(i) * kPi / 180;
    float x = 0.5f + 0.33f * std::sin(a), y = 0.5f - 0.33f * std::cos(a);
    shapes.push_back(
        Words(std::to_string(prizes[i]), {x - 0.12f, y - 0.05f, 0.24f, 0.1f}, inks[i % 8]));
  }
  shapes.push_back(Ring({0, 0, 1, 1}, palette::accent, 0.04f));
  shapes.push_back(Disc({0.4f, 0.4f, 0.2f, 0.2f}, palette::accent));
  shapes.push_back(Glyph(0xF06B, palette::ink, {0.44f, 0.44f, 0.12f, 0.12f}));
  return MakeSprite("gift_wheel", std::move(shapes));
}

SpriteRef SteeringWheel() {
  const Color rim = palette::ink;
  // The spokes run left, right and down but not up, and the accent mark sits on the top of the
  // rim, so the picture shows how far the wheel is turned.
  return MakeSprite(
      "steering_wheel",
      {Disc({0, 0, 1, 1}, Hex(0x000000, 0.25f)), Ring({0.04f, 0.04f, 0.92f, 0.92f}, rim, 0.16f),
       Box({0.1f, 0.45f, 0.8f, 0.1f}, rim, 0.4f), Box({0.45f, 0.5f, 0.1f, 0.42f}, rim, 0.4f),
       Disc({0.34f, 0.34f, 0.32f, 0.32f}, rim), Disc({0.42f, 0.42f, 0.16f, 0.16f}, palette::accent),
       Box({0.47f, 0.05f, 0.06f, 0.1f}, palette::accent, 0.3f)});
}

SpriteRef DialFace(bool redAtLowEnd) {
  std::vector<Shape> shapes{Disc({0, 0, 1, 1}, palette::hudPlate),
                            Ring({0.04f, 0.04f, 0.92f, 0.92f}, palette::secondary, 0.05f)};
  // The scale runs from lower left (-120 degrees) to lower right (+120 degrees).
  if (redAtLowEnd)
    shapes.push_back(Slice(-120, -80, palette::danger, {0.1f, 0.1f, 0.8f, 0.8f}));
  else
    shapes.push_back(Slice(80, 120, palette::danger, {0.1f, 0.1f, 0.8f, 0.8f}));
  // Covers the middle of the red slice, leaving it as a band between radius 0.3 and 0.4. The ticks
  // at 0.36 come later and lie on that band.
  shapes.push_back(Disc({0.2f, 0.2f, 0.6f, 0.6f}, Hex(0x1E2A38)));
  // Nine ticks, 30 degrees apart, take in both ends of the scale: the first is at -120, the fifth
  // at 0 straight up, the last at 120.
  for (int i = 0; i <= 8; ++i) {
    float a = (-120 + 30 * static_cast<float>(i)) * kPi / 180;
    float x = 0.5f + 0.36f * std::sin(a), y = 0.5f - 0.36f * std::cos(a);
    shapes.push_back(Disc({x - 0.025f, y - 0.025f, 0.05f, 0.05f}, palette::onPrimary));
  }
  return MakeSprite("dial_face", std::move(shapes));
}

SpriteRef Needle() {
  // The hub is centred on the picture's middle and the bar reaches just past it, so turning the
  // sprite about its centre keeps the needle on the dial's axis.
  return MakeSprite("needle", {Box({0.47f, 0.12f, 0.06f, 0.4f}, palette::accent, 0.5f),
                               Disc({0.42f, 0.42f, 0.16f, 0.16f}, palette::accent)});
}

SpriteRef BusArrow() {
  return MakeSprite("bus_arrow", {Disc({0.1f, 0.1f, 0.8f, 0.8f}, palette::onPrimary),
                                  Glyph(0xF062, palette::primary, {0.22f, 0.2f, 0.56f, 0.6f})});
}

}  // namespace art::icons
