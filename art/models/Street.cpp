/*
 * Builds the ground from flat quads and low boxes, stacked by height so that the layers do not
 * share a plane: grass 1 cm below y = 0, asphalt at 0.03, paint 6 mm above that, paving up to 0.12
 * and kerbs 1 cm higher. Paint goes through Strip or is laid at kPaintLift directly. A Vec2 is a
 * point on the ground, its y being the world's z. Nothing is kept between calls.
 */
#include "art/models/Street.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/models/Lettering.h"

namespace art {

namespace {

using namespace street;
namespace pal = palette;

constexpr float kPaintLift = kAsphaltLift + 0.006f;

// The longer of the two extents decides which way the strip runs and the other is replaced by
// `width`, so the ends must differ along X or Z only; their order does not matter.
Mesh Strip(Vec2 a, Vec2 b, float width, Color color) {
  const float dx = std::fabs(b.x - a.x), dz = std::fabs(b.y - a.y);
  const bool alongX = dx >= dz;
  return Moved(FlatQuad(alongX ? dx : width, alongX ? width : dz, color),
               {(a.x + b.x) / 2, kPaintLift, (a.y + b.y) / 2});
}

}  // namespace

Mesh Asphalt(float x0, float z0, float x1, float z1) {
  return Moved(FlatQuad(x1 - x0, z1 - z0, pal::asphalt),
               {(x0 + x1) / 2, kAsphaltLift, (z0 + z1) / 2});
}

Mesh LaneLine(Vec2 from, Vec2 to, bool dashed, Color color) {
  if (!dashed) return Strip(from, to, kLineWidth, color);
  Mesh line;
  const Vec2 run{to.x - from.x, to.y - from.y};
  const float length = std::sqrt(run.x * run.x + run.y * run.y);
  if (length < 1e-3f) return line;
  const Vec2 dir{run.x / length, run.y / length};
  // Only whole dashes are laid: a 20 m line gets them at 0 to 3 and 9 to 12, since one from 18
  // would end at 21. A dashed line under 3 m comes out empty.
  for (float s = 0; s + kDash <= length; s += kDash + kGap) {
    const Vec2 a{from.x + dir.x * s, from.y + dir.y * s};
    const Vec2 b{a.x + dir.x * kDash, a.y + dir.y * kDash};
    Merge(line, Strip(a, b, kLineWidth, color));
  }
  return line;
}

Mesh ZebraCrossing(Vec2 centre, bool alongX, float roadWidth) {
  constexpr float kStripe = 0.5f, kLength = 3.5f;
  Mesh zebra;
  // Stripe and gap take 1 m together and 1 m of the width is held back: a 7 m road gets 6 stripes,
  // centred from -2.5 to 2.5, which leaves 0.75 m bare at each side. Under 2 m there are none.
  const int stripes = static_cast<int>((roadWidth - 1.0f) / (2 * kStripe));
  for (int i = 0; i < stripes; ++i) {
    const float across = (static_cast<float>(i) - (stripes - 1) / 2.0f) * 2 * kStripe;
    const Vec3 at = alongX ? Vec3{centre.x, kPaintLift, centre.y + across}
                           : Vec3{centre.x + across, kPaintLift, centre.y};
    Merge(
        zebra,
        Moved(FlatQuad(alongX ? kLength : kStripe, alongX ? kStripe : kLength, pal::marking), at));
  }
  return zebra;
}

Mesh StopLine(Vec2 centre, bool alongX, float laneWidth) {
  return Moved(FlatQuad(alongX ? 0.4f : laneWidth, alongX ? laneWidth : 0.4f, pal::marking),
               {centre.x, kPaintLift, centre.y});
}

Mesh Pavement(float x0, float z0, float x1, float z1) {
  // The slab rises from y = 0, so its middle sits at half its height. x0 and z0 must be the
  // smaller ends, or the sizes turn negative.
  return Moved(Box({x1 - x0, kKerbHeight, z1 - z0}, pal::pavement),
               {(x0 + x1) / 2, kKerbHeight / 2, (z0 + z1) / 2});
}

Mesh Kerb(Vec2 from, Vec2 to) {
  constexpr float kStone = 0.25f;
  const float dx = std::fabs(to.x - from.x), dz = std::fabs(to.y - from.y);
  const bool alongX = dx >= dz;
  // The extra centimetre keeps the stone's top out of the paving's plane where they overlap; the
  // row is centred on the line, 12.5 cm to either side.
  return Moved(Box({alongX ? dx : kStone, kKerbHeight + 0.01f, alongX ? kStone : dz}, pal::kerb),
               {(from.x + to.x) / 2, (kKerbHeight + 0.01f) / 2, (from.y + to.y) / 2});
}

Mesh Grass(float halfSize) {
  return Moved(FlatQuad(2 * halfSize, 2 * halfSize, pal::grass), {0, -0.01f, 0});
}

Mesh BusBay(float length, float width) {
  Mesh bay;
  const Color paint = pal::markingYellow;
  const float x = width / 2, z = length / 2;
  Merge(bay, Strip({-x, -z}, {-x, z}, 0.2f, paint));
  Merge(bay, Strip({x, -z}, {x, z}, 0.2f, paint));
  Merge(bay, Strip({-x, -z}, {x, -z}, 0.2f, paint));
  Merge(bay, Strip({-x, z}, {x, z}, 0.2f, paint));
  // BUS lies flat, read by a driver coming up the lane (+Z).
  Mesh word = Lettering("BUS", 1.2f, paint);
  Merge(bay, Moved(std::move(word), {0, kPaintLift, 0}, Quat::Euler(-90, 180, 0)));
  return bay;
}

}  // namespace art
