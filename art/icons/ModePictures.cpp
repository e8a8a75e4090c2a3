/*
 * Paints two street scenes by adding shapes to a Picture, whose methods each draw one thing such
 * as a sky, a house or a bus. Both scenes work from back to front: sky and sun, then houses,
 * street, and whatever stands on it. Widths are fractions of the picture's width and heights of
 * its height, so a part that must keep its proportions is corrected by kModePictureAspect. Make
 * comes last and hands over the collected shapes.
 */
#include "art/icons/ModePictures.h"

#include <vector>

#include "art/Palette.h"

namespace art::icons {
namespace {

using platform::ui::Color;
using platform::ui::ScreenRect;
using platform::ui::Shape;

// Shapes in the picture's own units (0..1 across and down), drawn in the order added.
class Picture {
 public:
  void Box(ScreenRect box, Color color, float round = 0) {
    Shape s;
    s.box = box;
    s.color = color;
    s.round = round;
    shapes_.push_back(s);
  }
  // A round disc of radius `r` (in heights) about (x, y), round although the picture is wide.
  void Disc(float x, float y, float r, Color color) {
    // A radius of 0.1 gives a box about 0.11 wide and 0.2 high; on a picture of 236 by 130 both
    // sides are 26.
    const float rx = r / kModePictureAspect;
    Box({x - rx, y - r, 2 * rx, 2 * r}, color);
    shapes_.back().kind = Shape::Kind::Circle;
  }
  // A sky from `zenith` at the top to `horizon` at `down`, in bands.
  void Sky(Color zenith, Color horizon, float down) {
    constexpr int kBands = 6;
    for (int i = 0; i < kBands; ++i) {
      // Dividing by one less than the band count makes the last band exactly the horizon colour.
      // Each band is 0.01 higher than its share, so the next overlaps it and no gap shows.
      const float t = static_cast<float>(i) / (kBands - 1);
      const Color c{zenith.r + (horizon.r - zenith.r) * t, zenith.g + (horizon.g - zenith.g) * t,
                    zenith.b + (horizon.b - zenith.b) * t, 1};
      Box({0, down * static_cast<float>(i) / kBands, 1, down / kBands + 0.01f}, c);
    }
  }
  // `size` is a radius in heights, but the sideways offsets count in widths, so the puffs spread
  // further than the factors suggest. The raised middle one overlaps both others.
  void Cloud(float x, float y, float size) {
    const Color white = Hex(0xFFFFFF, 0.9f);
    Disc(x, y, size, white);
    Disc(x + size * 0.5f, y - size * 0.35f, size * 0.9f, white);
    Disc(x + size * 1.0f, y, size * 0.8f, white);
  }
  // A building standing on `ground`, `top` its roof line, with rows of windows.
  void Building(float x, float width, float top, float ground, Color facade, Color roof,
                Color window) {
    Box({x, top, width, ground - top}, facade);
    Box({x - 0.005f, top - 0.02f, width + 0.01f, 0.03f}, roof);
    // As many columns as fit at 0.045 or wider, then stretched to fill the wall: a width of 0.15
    // gives 3 columns 0.05 apart, each window half of that. A wall narrower than 0.045 gets no
    // windows.
    const int columns = static_cast<int>(width / 0.045f);
    const float pitch = width / static_cast<float>(columns);
    for (float y = top + 0.05f; y + 0.06f < ground - 0.04f; y += 0.1f)
      for (int c = 0; c < columns; ++c)
        Box({x + pitch * (static_cast<float>(c) + 0.25f), y, pitch * 0.5f, 0.055f}, window);
  }
  // The crown reaches down over the top of the trunk, which joins them, and up to 0.95 of
  // `height`.
  void Tree(float x, float ground, float height) {
    Box({x - 0.008f, ground - height * 0.45f, 0.016f, height * 0.45f}, palette::trunk);
    Disc(x, ground - height * 0.65f, height * 0.3f, palette::foliage);
    Disc(x - 0.02f, ground - height * 0.55f, height * 0.22f, Hex(0x43913D));
  }
  // Asphalt from `top` to the bottom with its kerb, pavement above it and dashed centre line.
  void Street(float top) {
    Box({0, top - 0.05f, 1, 0.05f}, palette::pavement);
    Box({0, top - 0.012f, 1, 0.014f}, palette::kerb);
    // Added after the kerb, whose lowest 0.002 it covers, so no line of background shows between
    // them.
    Box({0, top, 1, 1 - top}, palette::asphalt);
    for (float x = 0.02f; x + 0.08f <= 1; x += 0.16f)
      Box({x, top + (1 - top) * 0.62f, 0.08f, 0.018f}, palette::marking, 0.4f);
  }
  // The bus from its right side, heading right: `x`, `y` its top left, `w` long.
  void Bus(float x, float y, float w) {
    // The length is in widths and the height in heights, hence the aspect: 0.56 long gives about
    // 0.305 high. The body ends at 0.86 of that and the tyres at 1.01, so `y` plus `h` is roughly
    // where the bus meets the road.
    const float h = w * 0.3f * kModePictureAspect;  // a low-floor bus, a little chunkier
    Box({x, y, w, h * 0.86f}, palette::busLivery, 0.18f);
    Box({x + w * 0.02f, y - h * 0.03f, w * 0.94f, h * 0.08f}, palette::busRoof, 0.5f);
    Box({x + w * 0.04f, y + h * 0.14f, w * 0.9f, h * 0.34f}, palette::busWindowBand, 0.15f);
    for (int i = 0; i < 5; ++i)
      Box({x + w * (0.07f + 0.135f * static_cast<float>(i)), y + h * 0.18f, w * 0.11f, h * 0.26f},
          Hex(0x8FB8DC), 0.2f);
    Box({x + w * 0.82f, y + h * 0.16f, w * 0.1f, h * 0.55f}, palette::doorway, 0.1f);  // doors
    Box({x + w * 0.84f, y + h * 0.06f, w * 0.1f, h * 0.07f}, palette::signBoard, 0.2f);
    Box({x + w * 0.855f, y + h * 0.075f, w * 0.07f, h * 0.035f}, palette::signText, 0.3f);
    Box({x + w * 0.965f, y + h * 0.6f, w * 0.03f, h * 0.09f}, palette::headlamp, 0.3f);
    Box({x - w * 0.005f, y + h * 0.74f, w * 1.01f, h * 0.09f}, palette::bumper, 0.4f);
    for (float at : {0.2f, 0.74f}) {
      Disc(x + w * at, y + h * 0.84f, h * 0.17f, palette::tyre);
      Disc(x + w * at, y + h * 0.84f, h * 0.08f, palette::hub);
    }
  }
  // A waiting passenger of `height` standing on `ground`.
  void Person(float x, float ground, float height, int variant) {
    // The parts stack by share of `height`: legs to 0.45, top from 0.4 to 0.82, head from 0.8 to
    // 1. `variant` picks the colours, wrapping round each table, and must not be negative.
    const float w = height * 0.28f / kModePictureAspect;
    Box({x - w * 0.35f, ground - height * 0.45f, w * 0.3f, height * 0.45f},
        palette::trousers[variant % 4], 0.3f);
    Box({x + w * 0.05f, ground - height * 0.45f, w * 0.3f, height * 0.45f},
        palette::trousers[variant % 4], 0.3f);
    Box({x - w * 0.5f, ground - height * 0.82f, w, height * 0.42f}, palette::tops[variant % 7],
        0.35f);
    Disc(x, ground - height * 0.9f, height * 0.1f, palette::skins[variant % 4]);
    Box({x - height * 0.1f / kModePictureAspect, ground - height * 1.0f,
         height * 0.2f / kModePictureAspect, height * 0.06f},
        palette::hair[variant % 4], 0.5f);
  }
  // A stop's shelter with its roof, glass and the sign on its pole, on `ground`.
  void Shelter(float x, float width, float ground) {
    const float top = ground - 0.36f;
    Box({x, top + 0.03f, width, ground - top - 0.03f}, palette::shelterGlass);
    Box({x - 0.01f, top, width + 0.02f, 0.04f}, palette::stopBlue, 0.3f);
    for (float post : {x, x + width - 0.008f})
      Box({post, top, 0.008f, ground - top}, palette::metal);
    Box({x + width + 0.04f, ground - 0.42f, 0.008f, 0.42f}, palette::metal);
    Disc(x + width + 0.044f, ground - 0.42f, 0.05f, palette::stopBlue);
    Disc(x + width + 0.044f, ground - 0.42f, 0.032f, palette::marking);
  }
  platform::ui::SpriteRef Make(const std::string& name) {
    // Moves the shapes out, so this is the last call on a Picture.
    return platform::ui::MakeSprite(name, std::move(shapes_));
  }

 private:
  std::vector<Shape> shapes_;
};

}  // namespace

platform::ui::SpriteRef CityModePicture() {
  Picture p;
  p.Sky(palette::clearZenith, palette::clearHorizon, 0.72f);
  p.Disc(0.86f, 0.2f, 0.16f, Hex(0xFFF4E0, 0.35f));
  p.Disc(0.86f, 0.2f, 0.1f, palette::sun);
  p.Cloud(0.12f, 0.16f, 0.07f);
  p.Cloud(0.5f, 0.1f, 0.05f);
  const float ground = 0.7f;
  const float tops[] = {0.3f, 0.18f, 0.36f, 0.24f, 0.42f, 0.28f};
  const float widths[] = {0.15f, 0.19f, 0.14f, 0.2f, 0.13f, 0.17f};
  // Starts off the left edge; the six widths and five gaps then carry the row to 1.02, so houses
  // run past both sides.
  float x = -0.02f;
  for (int i = 0; i < 6; ++i) {
    p.Building(x, widths[i], tops[i], ground, palette::facades[(i * 3) % 8], palette::roofs[i % 4],
               palette::glass);
    x += widths[i] + 0.012f;
  }
  p.Tree(0.08f, 0.72f, 0.34f);
  p.Tree(0.93f, 0.72f, 0.3f);
  p.Street(0.74f);
  p.Bus(0.2f, 0.62f, 0.56f);
  return p.Make("mode_city");
}

platform::ui::SpriteRef StoryModePicture() {
  Picture p;
  p.Sky(Hex(0x5B4B9A), Hex(0xFFB36B), 0.72f);
  p.Disc(0.18f, 0.5f, 0.14f, Hex(0xFFD59A, 0.5f));
  p.Disc(0.18f, 0.5f, 0.09f, Hex(0xFFE7B8));
  const float ground = 0.7f;
  const Color dusk[] = {Hex(0x7A6E8E), Hex(0x8C7A86), Hex(0x6E6A88), Hex(0x857892)};
  const float tops[] = {0.26f, 0.38f, 0.2f, 0.32f, 0.24f};
  const float widths[] = {0.18f, 0.16f, 0.22f, 0.17f, 0.2f};
  float x = 0.0f;
  for (int i = 0; i < 5; ++i) {
    p.Building(x, widths[i], tops[i], ground, dusk[i % 4], Hex(0x4A4058), Hex(0xFFD27A));
    x += widths[i] + 0.012f;
  }
  p.Street(0.74f);
  p.Shelter(0.66f, 0.2f, 0.73f);
  p.Person(0.7f, 0.73f, 0.26f, 1);
  p.Person(0.76f, 0.73f, 0.22f, 4);
  p.Person(0.83f, 0.73f, 0.25f, 2);
  p.Bus(0.02f, 0.62f, 0.56f);
  return p.Make("mode_story");
}

}  // namespace art::icons
