/*
 * Assembles pavement objects from simple solids and makes the fading discs that stand for
 * lamplight on ground and walls. Builders shape parts round the origin, shift them with Moved and
 * join them with Merge. The light has a chain of its own: LightPool makes a flat disc whose alpha
 * fades outwards, CutAtZ splits it along a line, KerbsideLight sets the two pieces at different
 * heights and WallLight stands one piece upright. StreetLamp then hangs a kerbside pool under its
 * head.
 */
#include "art/models/StreetFurniture.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "art/Palette.h"
#include "art/models/Lettering.h"
#include "art/models/Seeded.h"
#include "art/models/Street.h"

namespace art {

namespace {

namespace pal = palette;
constexpr float kPi = 3.14159265358979f;

Color Tint(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}

// A disc facing +Z, its back a little behind it.
Mesh Plate(float radius, int sides, Color face, float depth = 0.04f) {
  // The quarter turn about Y swings the cylinder's axis from X to Z.
  return Moved(Cylinder(radius, depth, sides, face), {}, Quat::Euler(0, 90, 0));
}

// A vertex at fraction `t` of the way from `a` to `b`. Alpha is mixed along with the colour, so a
// light's fade runs unbroken across a cut; the normal is simply taken from `a`, which is exact
// only where both ends share one, as on a flat pool.
platform::MeshVertex Between(const platform::MeshVertex& a, const platform::MeshVertex& b,
                             float t) {
  auto mix = [t](float x, float y) { return x + (y - x) * t; };
  const Color ca = a.color.color(), cb = b.color.color();
  return {platform::Lerp(a.position, b.position, t),
          a.normal,
          {mix(ca.r, cb.r), mix(ca.g, cb.g), mix(ca.b, cb.b), mix(ca.a, cb.a)}};
}

// The part of a mesh on one side of the plane z = `at`: below it when `below`, else above.
// Corners stay shared between the triangles that shared them, and so do the new ones on the cut.
Mesh CutAtZ(const Mesh& mesh, float at, bool below) {
  Mesh out;
  // A corner exactly on the plane counts as inside for both halves, so cutting a mesh twice at the
  // same `at` leaves no gap between the pieces.
  auto inside = [&](std::uint32_t i) {
    const float z = mesh.vertices[i].position.z;
    return below ? z <= at : z >= at;
  };
  // Both maps lead to indices in `out`: `kept` from an old vertex, `cut` from an old edge.
  std::map<std::uint32_t, std::uint32_t> kept;
  std::map<std::pair<std::uint32_t, std::uint32_t>, std::uint32_t> cut;
  auto add = [&out](const platform::MeshVertex& v) {
    out.vertices.push_back(v);
    return static_cast<std::uint32_t>(out.vertices.size() - 1);
  };
  auto corner = [&](std::uint32_t i) {
    auto [it, added] = kept.try_emplace(i, 0);
    if (added) it->second = add(mesh.vertices[i]);
    return it->second;
  };
  auto crossing = [&](std::uint32_t i, std::uint32_t j) {
    // Two triangles walk their shared edge in opposite directions; ordering the pair gives them
    // one key and so one new vertex.
    auto [it, added] = cut.try_emplace(std::minmax(i, j), 0);
    if (added) {
      const auto &a = mesh.vertices[i], &b = mesh.vertices[j];
      // The divisor cannot be zero: this runs only for an edge with one end inside and one
      // outside, so their z values differ.
      it->second = add(Between(a, b, (at - a.position.z) / (b.position.z - a.position.z)));
    }
    return it->second;
  };
  // Each triangle is walked edge by edge, collecting the corners inside and the points where an
  // edge crosses the plane. This gives nothing when it lies wholly outside, three points when it
  // is whole or has one corner inside, and four when it has two.
  for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::vector<std::uint32_t> polygon;
    for (std::size_t k = 0; k < 3; ++k) {
      const std::uint32_t i = mesh.indices[t + k], j = mesh.indices[t + (k + 1) % 3];
      if (inside(i)) polygon.push_back(corner(i));
      if (inside(i) != inside(j)) polygon.push_back(crossing(i, j));
    }
    // A fan from the first point keeps the triangle's winding: four points give 0-1-2 and 0-2-3,
    // and an empty polygon gives nothing.
    for (std::size_t k = 1; k + 1 < polygon.size(); ++k)
      out.indices.insert(out.indices.end(), {polygon[0], polygon[k], polygon[k + 1]});
  }
  return out;
}

}  // namespace

Mesh LightPool(float radius, float strength) {
  constexpr int kSides = 16;
  // Rings out from the middle and the light left at each: bright under the lamp, soft at the rim.
  constexpr float kRings[][2] = {{0, 1}, {0.3f, 0.78f}, {0.62f, 0.32f}, {1, 0}};
  constexpr int kCount = sizeof(kRings) / sizeof(kRings[0]);
  Mesh pool;
  // The middle is a single vertex at index 0, so the rings' vertices start at 1.
  pool.vertices.push_back({{}, {0, 1, 0}, {0, 0, 0, strength}});
  for (int ring = 1; ring < kCount; ++ring)
    for (int side = 0; side < kSides; ++side) {
      const float a = 2 * kPi * static_cast<float>(side) / kSides;
      const float r = kRings[ring][0] * radius;
      pool.vertices.push_back({{r * std::cos(a), 0, r * std::sin(a)},
                               {0, 1, 0},
                               {0, 0, 0, kRings[ring][1] * strength}});
    }
  // Index of a ring's vertex; the remainder closes the circle, so side 16 of ring 2 is its side 0,
  // vertex 17.
  auto at = [](int ring, int side) {
    return ring == 0 ? 0u : static_cast<std::uint32_t>(1 + (ring - 1) * kSides + side % kSides);
  };
  // Wound to face up.
  for (int ring = 0; ring + 1 < kCount; ++ring)
    for (int side = 0; side < kSides; ++side) {
      // The innermost ring starts from a single point, where this triangle would have no area;
      // further out each side is a quad and needs both.
      if (ring > 0)
        pool.indices.insert(pool.indices.end(),
                            {at(ring, side), at(ring, side + 1), at(ring + 1, side + 1)});
      pool.indices.insert(pool.indices.end(),
                          {at(ring, side), at(ring + 1, side + 1), at(ring + 1, side)});
    }
  return pool;
}

Mesh KerbsideLight(float radius, float strength, float kerbZ) {
  constexpr float kLift = 0.03f;  // clear of the surface and its paint
  const Mesh pool = LightPool(radius, strength);
  Mesh light = Moved(CutAtZ(pool, kerbZ, true), {0, kLift, 0});
  // The road's piece drops by the kerb less the asphalt's own lift: 0.03 - 0.12 + 0.03 puts it at
  // -0.06, which is 3 cm above asphalt lying at -0.09 when the pavement's top is y = 0.
  Merge(light, Moved(CutAtZ(pool, kerbZ, false),
                     {0, street::kAsphaltLift - street::kKerbHeight + kLift, 0}));
  return light;
}

Mesh WallLight(float radius, float strength) {
  constexpr float kProud = 0.03f;  // clear of the wall
  // The half nearer -Z turns to stand above the ground, its face from up to +Z. Cut a little
  // past the middle, through no corner, so that no sliver of a triangle is left on the cut;
  // the ground hides the rest.
  return Moved(CutAtZ(LightPool(radius, strength), 0.2f, true), {0, 0, kProud},
               Quat::Euler(90, 0, 0));
}

TreeModel Tree(std::uint32_t seed) {
  // The values are drawn in a fixed order, so adding, dropping or moving a draw changes the trees
  // that existing seeds give.
  Seeded r(seed);
  TreeModel tree;
  tree.height = r.Range(5, 12);
  const float crown = r.Range(3, 5.2f);  // narrow enough not to reach over the road
  const bool conifer = r.Chance(0.3f);
  tree.evergreen = conifer;
  const Color leaves = Tint(pal::foliage, r.Range(0.85f, 1.1f));
  const float trunkHeight = conifer ? tree.height * 0.25f : tree.height * 0.45f;
  tree.trunk = Post(0.12f + crown * 0.02f, trunkHeight + 0.5f, 6, pal::trunk);
  if (conifer) {
    const float tiers = 3, step = (tree.height - trunkHeight) / tiers;
    for (int i = 0; i < 3; ++i) {
      const float width = crown / 2 * (1 - 0.25f * static_cast<float>(i));
      // Tiers are 1.6 steps high so that they overlap, but the last is capped to end at the tree's
      // height: a 10 m conifer has steps of 2.5 m, tiers of 4, 4 and 2.5 m, and the top one starts
      // at 7.5.
      Merge(tree.crown, Moved(Cone(width,
                                   std::min(step * 1.6f, tree.height - trunkHeight -
                                                             step * static_cast<float>(i)),
                                   7, leaves),
                              {0, trunkHeight + step * static_cast<float>(i), 0}));
    }
  } else {
    // Half the room above the trunk caps the radius, and the centre is set down from the top. A 5
    // m tree with a 5 m crown has 2.75 m of room, so its radius is 1.375 rather than 2.5 and its
    // ball ends at 5 m.
    const float radius = std::min(crown / 2, (tree.height - trunkHeight) / 2);
    const float centre = tree.height - radius;
    Merge(tree.crown,
          Moved(Ball(radius, 8, leaves), {0, centre, 0}, Quat::Euler(0, r.Range(0, 90), 0)));
    Merge(tree.crown, Moved(Ball(radius * 0.7f, 7, Tint(leaves, 0.92f)),
                            {radius * 0.45f, centre - radius * 0.3f, -radius * 0.2f}));
  }
  return tree;
}

LampModel StreetLamp(float toKerb) {
  constexpr float kHeight = 7, kReach = 1.5f;
  LampModel lamp;
  lamp.post = Post(0.09f, kHeight, 6, pal::darkMetal);
  Merge(lamp.post, Moved(Box({0.08f, 0.08f, 1.6f}, pal::darkMetal), {0, kHeight, 0.75f}));
  Merge(lamp.post, Moved(Box({0.34f, 0.14f, 0.7f}, pal::darkMetal), {0, kHeight - 0.05f, 1.5f}));
  // The glass hangs just below its housing, and the same point is handed out as the light's
  // source.
  lamp.head = {0, kHeight - 0.16f, kReach};
  lamp.light = Moved(Box({0.34f, 0.12f, 0.7f}, pal::headlamp), lamp.head);
  // The pool is cut round its own middle, so the kerb's distance is taken from there and not from
  // the pole: with the kerb 0.5 m out the cut is at -1, and moving the pool 1.5 m forward brings
  // it back to 0.5.
  lamp.pool = Moved(KerbsideLight(7.5f, 0.6f, toKerb - kReach), {0, 0, kReach});
  return lamp;
}

Mesh Bench() {
  const Color wood = pal::trunk, iron = pal::darkMetal;
  Mesh bench = Moved(Box({1.8f, 0.06f, 0.45f}, wood), {0, 0.45f, 0});
  Merge(bench, Moved(Box({1.8f, 0.4f, 0.05f}, wood), {0, 0.75f, -0.22f}));
  // Each iron side is both leg and back support, reaching from the ground to about the top of the
  // backrest.
  for (float x : {-0.75f, 0.75f})
    Merge(bench, Moved(Box({0.06f, 0.95f, 0.4f}, iron), {x, 0.47f, -0.02f}));
  return bench;
}

Mesh Bin() {
  Mesh bin = Post(0.24f, 0.85f, 8, Hex(0x2F7F4F));
  Merge(bin, Moved(Box({0.5f, 0.05f, 0.5f}, pal::darkMetal), {0, 0.87f, 0}));
  return bin;
}

Mesh TrafficSign(SignKind kind) {
  constexpr float kPole = 2.5f;
  Mesh sign;
  // Set forward of the pole so that it does not cut through the face. The layers on each sign step
  // further towards +Z, since surfaces in one plane would flicker.
  const Vec3 face{0, kPole - 0.1f, 0.06f};
  switch (kind) {
    case SignKind::GiveWay: {
      Mesh red = Extrude({{-0.45f, 0.26f}, {0, -0.52f}, {0.45f, 0.26f}}, 0.04f, pal::fuelRed);
      Merge(red, Moved(Extrude({{-0.3f, 0.17f}, {0, -0.35f}, {0.3f, 0.17f}}, 0.02f, pal::marking),
                       {0, 0, 0.025f}));
      Merge(sign, Moved(std::move(red), face));
      break;
    }
    case SignKind::SpeedLimit:
      Merge(sign, Moved(Plate(0.35f, 14, pal::fuelRed), face));
      Merge(sign, Moved(Plate(0.27f, 14, pal::marking), face + Vec3{0, 0, 0.025f}));
      Merge(sign, Moved(Lettering("30", 0.22f, pal::signBoard), face + Vec3{0, 0, 0.05f}));
      break;
    case SignKind::BusStop:
      Merge(sign, Moved(Box({0.6f, 0.6f, 0.04f}, pal::stopBlue), face));
      Merge(sign, Moved(Lettering("BUS", 0.18f, pal::marking), face + Vec3{0, 0, 0.03f}));
      break;
    case SignKind::NoEntry:
      Merge(sign, Moved(Plate(0.35f, 14, pal::fuelRed), face));
      Merge(sign, Moved(Box({0.46f, 0.12f, 0.02f}, pal::marking), face + Vec3{0, 0, 0.03f}));
      break;
  }
  // The face reflects what light there is after dark; the pole does not.
  Mesh post = Post(0.04f, kPole, 6, pal::metal);
  // Only the sign's own mesh is lit, so this has to happen before the two are merged.
  Merge(post, LitAfterDark(std::move(sign), kSignLight));
  return post;
}

}  // namespace art
