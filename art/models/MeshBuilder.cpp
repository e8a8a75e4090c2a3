/*
 * Builds triangle meshes from simple solids and flat shapes, then places, joins and finishes them.
 * Faceted shapes end in AddFace, which writes fresh corners with one flat normal; BevelBox and
 * Cylinder get there through Extrude, whose caps Triangulate cuts, while Beam writes a grid of
 * shared vertices itself. Parts travel by value: one is made, passed through Moved and copied into
 * a model by Merge, with no state kept between calls. ComputeNormals expects unshared vertices, so
 * it belongs before Welded, and Share comes last because the mesh is const from then on.
 */
#include "art/models/MeshBuilder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>

namespace art {

namespace {

constexpr float kPi = 3.14159265358979f;

// A convex polygon, its corners given so that Cross(b - a, c - a) points outwards.
void AddFace(Mesh& mesh, const std::vector<Vec3>& corners, Color color) {
  if (corners.size() < 3) return;
  // The first three corners set the normal for the whole face, so they must not lie on one line
  // and the rest must lie in their plane.
  const Vec3 normal = Cross(corners[1] - corners[0], corners[2] - corners[0]).Normalized();
  // A fan from corner 0: a quad becomes (0, 1, 2) and (0, 2, 3), six vertices in all, since
  // nothing is shared.
  for (std::size_t i = 1; i + 1 < corners.size(); ++i)
    for (const Vec3& p : {corners[0], corners[i], corners[i + 1]}) {
      // Taken before the push, so the size is the index of the vertex about to be added.
      mesh.indices.push_back(static_cast<std::uint32_t>(mesh.vertices.size()));
      mesh.vertices.push_back({p, normal, color});
    }
}

// Twice the signed area of abc, positive when the corners turn counter-clockwise: (0,0), (1,0),
// (0,1) gives 1.
float Cross2(Vec2 a, Vec2 b, Vec2 c) {
  return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
}

// Expects a counter-clockwise abc. The tests are strict, so a point on an edge counts as outside
// and does not block an ear.
bool Inside(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross2(a, b, p) > 0 && Cross2(b, c, p) > 0 && Cross2(c, a, p) > 0;
}

// Ear clipping of a simple counter-clockwise outline into index triples.
std::vector<std::size_t> Triangulate(const std::vector<Vec2>& outline) {
  // `left` holds the outline positions not yet cut off, still in order, so the triples in `out`
  // index the caller's outline directly.
  std::vector<std::size_t> left(outline.size()), out;
  for (std::size_t i = 0; i < left.size(); ++i) left[i] = i;
  // Each round cuts one ear, so n corners give n - 2 triangles: an L of six corners gives four.
  while (left.size() > 3) {
    bool clipped = false;
    for (std::size_t i = 0; i < left.size() && !clipped; ++i) {
      // The size is added before the 1 is taken away because the type is unsigned: at i = 0 a
      // plain i - 1 would wrap to a huge number.
      const std::size_t a = left[(i + left.size() - 1) % left.size()], b = left[i],
                        c = left[(i + 1) % left.size()];
      // A reflex or almost straight corner is no ear. A clockwise convex outline fails here at
      // every corner.
      if (Cross2(outline[a], outline[b], outline[c]) <= 1e-7f) continue;
      // Another corner inside the triangle means that the cut from a to c would leave the outline.
      bool empty = true;
      for (std::size_t k : left)
        if (k != a && k != b && k != c && Inside(outline[k], outline[a], outline[b], outline[c]))
          empty = false;
      if (!empty) continue;
      out.insert(out.end(), {a, b, c});
      // Dropping b makes a and c neighbours, which can turn either of them into an ear, so the
      // search starts again from the front.
      left.erase(left.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
    }
    if (!clipped) break;  // not a simple outline: give up on the rest rather than loop
  }
  // An outline of three corners comes straight here without a turn test, so its winding is passed
  // on as given.
  if (left.size() == 3) out.insert(out.end(), {left[0], left[1], left[2]});
  return out;
}

Vec3 Scaled(Vec3 v, Vec3 s) {
  return {v.x * s.x, v.y * s.y, v.z * s.z};
}

}  // namespace

Mesh Box(Vec3 size, Color color) {
  Mesh mesh;
  const Vec3 h = size * 0.5f;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  const float half[3] = {h.x, h.y, h.z};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-1.0f, 1.0f}) {
      // The next two axes in cyclic order, so that a cross b points along `axis`: for x they are y
      // and z. The corner order below then faces the positive side.
      const int ia = (axis + 1) % 3, ib = (axis + 2) % 3;
      const Vec3 c = axes[axis] * (side * half[axis]);
      const Vec3 a = axes[ia] * half[ia], b = axes[ib] * half[ib];
      std::vector<Vec3> face{c - a - b, c + a - b, c + a + b, c - a + b};
      // The same order on the negative side would face into the box.
      if (side < 0) std::reverse(face.begin(), face.end());
      AddFace(mesh, face, color);
    }
  return mesh;
}

Mesh BevelBox(Vec3 size, float bevel, Color color) {
  const float x = size.x / 2, y = size.y / 2;
  // The cut stops just short of half the width or height, so the outline cannot fold over itself:
  // a box 0.1 wide asked for a bevel of 0.2 gets 0.0495.
  const float b = std::min({bevel, x * 0.99f, y * 0.99f});
  return Extrude({{-x + b, -y},
                  {x - b, -y},
                  {x, -y + b},
                  {x, y - b},
                  {x - b, y},
                  {-x + b, y},
                  {-x, y - b},
                  {-x, -y + b}},
                 size.z, color);
}

Mesh Cylinder(float radius, float length, int sides, Color color) {
  std::vector<Vec2> ring;
  for (int i = 0; i < sides; ++i) {
    // Rising angles give the counter-clockwise outline that Extrude needs. The corners lie on the
    // radius, so the flats are nearer the axis: about 0.92 of it with eight sides.
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    ring.push_back({radius * std::cos(a), radius * std::sin(a)});
  }
  // Round in XY, along Z; then turned so that its axis runs along X.
  return Moved(Extrude(ring, length, color), {}, Quat::Euler(0, 90, 0));
}

Mesh Post(float radius, float height, int sides, Color color) {
  // Moved turns before it shifts, so the cylinder is stood upright about its middle and then
  // lifted by half its height to rest on y = 0.
  return Moved(Cylinder(radius, height, sides, color), {0, height / 2, 0}, Quat::Euler(0, 0, 90));
}

Mesh Disc(float radius, int sides, Color color) {
  Mesh mesh;
  std::vector<Vec3> ring;
  // Counted down because falling angles in (x, z) wind the face upwards; Cone uses the rising
  // order for its base.
  for (int i = sides - 1; i >= 0; --i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    ring.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  AddFace(mesh, ring, color);
  return mesh;
}

Mesh FlatQuad(float sizeX, float sizeZ, Color color) {
  Mesh mesh;
  const float x = sizeX / 2, z = sizeZ / 2;
  AddFace(mesh, {{-x, 0, -z}, {-x, 0, z}, {x, 0, z}, {x, 0, -z}}, color);
  return mesh;
}

Mesh Pane(float width, float height, Color color) {
  // The quarter turn about X brings the quad's upper face round to +Z and makes its Z size the
  // height.
  return Moved(FlatQuad(width, height, color), {}, Quat::Euler(90, 0, 0));
}

Mesh Extrude(const std::vector<Vec2>& outline, float depth, Color color) {
  Mesh mesh;
  const float z = depth / 2;
  const std::size_t n = outline.size();
  // Cut once and used for both ends, so front and back match triangle for triangle.
  const std::vector<std::size_t> caps = Triangulate(outline);
  for (std::size_t i = 0; i + 2 < caps.size(); i += 3) {
    auto at = [&](std::size_t k, float side) {
      return Vec3{outline[caps[i + k]].x, outline[caps[i + k]].y, side};
    };
    AddFace(mesh, {at(0, z), at(1, z), at(2, z)}, color);
    // Two corners change places so that the back cap faces -Z.
    AddFace(mesh, {at(0, -z), at(2, -z), at(1, -z)}, color);
  }
  // One quad for each outline edge, the last joining back to corner 0. It faces outwards because
  // the outline runs counter-clockwise. A square outline gives 4 cap and 8 wall triangles.
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % n];
    AddFace(mesh, {{a.x, a.y, -z}, {b.x, b.y, -z}, {b.x, b.y, z}, {a.x, a.y, z}}, color);
  }
  return mesh;
}

Mesh FlatOutline(const std::vector<Vec2>& outline, float y, Color color) {
  Mesh mesh;
  const std::vector<std::size_t> tris = Triangulate(outline);
  // The outline's second coordinate becomes z; the height is the same for every corner.
  auto at = [&](std::size_t k) { return Vec3{outline[k].x, y, outline[k].y}; };
  // Counter-clockwise in (x, z) turns Cross(b - a, c - a) downwards; swapped, it faces up.
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3)
    AddFace(mesh, {at(tris[i]), at(tris[i + 2]), at(tris[i + 1])}, color);
  return mesh;
}

Mesh Cone(float radius, float height, int sides, Color color) {
  Mesh mesh;
  std::vector<Vec3> ring;
  for (int i = 0; i < sides; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    ring.push_back({radius * std::cos(a), 0, radius * std::sin(a)});
  }
  const Vec3 tip{0, height, 0};
  // The tip is repeated for each side, so every side keeps its own flat normal. Taking the later
  // ring corner first turns the side outwards.
  for (int i = 0; i < sides; ++i)
    AddFace(
        mesh,
        {ring[static_cast<std::size_t>((i + 1) % sides)], ring[static_cast<std::size_t>(i)], tip},
        color);
  AddFace(mesh, ring, color);  // rising angles face down
  return mesh;
}

// `light` must be at least as long as `along`, and `falloff` as `across`, because they are indexed
// together without a check. The light goes into the alpha of a black vertex.
Mesh Beam(const RoadBeam& shape) {
  const auto rows = static_cast<std::uint32_t>(shape.along.size());
  const auto columns = static_cast<std::uint32_t>(shape.across.size());
  Mesh beam;
  for (std::uint32_t row = 0; row < rows; ++row) {
    // With the default half width of 1 and widening of 0.1, a row 20 m ahead reaches 3 m to either
    // side and lies 0.2 m up.
    const float v = shape.along[row], half = shape.halfWidth + shape.widening * v;
    for (std::uint32_t column = 0; column < columns; ++column)
      beam.vertices.push_back({{shape.across[column] * half, 0.04f + 0.008f * v, shape.from + v},
                               {0, 1, 0},
                               {0, 0, 0, shape.light[row] * shape.falloff[column]}});
  }
  // Written as row + 1 < rows because rows - 1 would wrap round when `along` is empty.
  for (std::uint32_t row = 0; row + 1 < rows; ++row)
    for (std::uint32_t column = 0; column + 1 < columns; ++column) {
      const std::uint32_t a = row * columns + column, b = a + columns;  // b is ahead of a
      // Both triangles face up as long as `along` and `across` are given in rising order.
      beam.indices.insert(beam.indices.end(), {a, b, b + 1, a, b + 1, a + 1});
    }
  return beam;
}

Mesh Ball(float radius, int sides, Color color) {
  Mesh mesh;
  // At least two bands, or there would be no ring between the poles. Eight sides give four bands,
  // with rings at -45, 0 and 45 degrees.
  const int bands = std::max(2, sides / 2);
  // Band 0 is the bottom pole and band `bands` the top one; at both, every i lands on the same
  // point.
  auto at = [&](int band, int i) {
    const float lat = kPi * (static_cast<float>(band) / static_cast<float>(bands) - 0.5f);
    const float lon = 2 * kPi * static_cast<float>(i) / static_cast<float>(sides);
    return Vec3{radius * std::cos(lat) * std::cos(lon), radius * std::sin(lat),
                radius * std::cos(lat) * std::sin(lon)};
  };
  for (int band = 0; band < bands; ++band)
    for (int i = 0; i < sides; ++i) {
      const Vec3 a = at(band, i), b = at(band, i + 1), c = at(band + 1, i + 1), d = at(band + 1, i);
      // Rising longitude winds clockwise seen from outside, so each quad goes the other way.
      if (band > 0) AddFace(mesh, {a, d, b}, color);
      // In the top band c and d meet at the pole, and in the bottom band a and b do, so the half
      // of the quad that would have no area is left out there.
      if (band + 1 < bands) AddFace(mesh, {b, d, c}, color);
    }
  return mesh;
}

Mesh Moved(Mesh part, Vec3 at, Quat rotation, Vec3 scale) {
  // Normals take the inverse scale to stay at right angles to a stretched surface: halving y turns
  // a slope's (0.7, 0.7, 0) into (0.7, 1.4, 0) before it is normalized. No axis of the scale may
  // be zero.
  const Vec3 inverse{1 / scale.x, 1 / scale.y, 1 / scale.z};
  for (platform::MeshVertex& v : part.vertices) {
    v.position = rotation * Scaled(v.position, scale) + at;
    v.normal = (rotation * Scaled(v.normal, inverse)).Normalized();
  }
  // One or three negative axes mirror the part and reverse its winding; two amount to a half turn
  // and need no swap.
  if (scale.x * scale.y * scale.z < 0)
    for (std::size_t i = 0; i + 2 < part.indices.size(); i += 3)
      std::swap(part.indices[i + 1], part.indices[i + 2]);
  return part;
}

Mesh LitAfterDark(Mesh part, float light) {
  for (platform::MeshVertex& v : part.vertices) {
    Color c = v.color.color();
    // Less alpha means more light: 1 lit by 0.8 becomes 0.2, and lighting it again stops at 0.
    c.a = std::clamp(c.a - light, 0.0f, 1.0f);
    v.color = c;
  }
  return part;
}

void Merge(Mesh& model, const Mesh& part) {
  // Read before the vertices are appended. Merged into a model of 24 vertices, the part's index 0
  // becomes 24. `part` must not be `model` itself, whose storage the insert may move.
  const auto base = static_cast<std::uint32_t>(model.vertices.size());
  model.vertices.insert(model.vertices.end(), part.vertices.begin(), part.vertices.end());
  model.indices.reserve(model.indices.size() + part.indices.size());
  for (std::uint32_t i : part.indices) model.indices.push_back(base + i);
}

Mesh LastMergedFirst(Mesh mesh) {
  const std::size_t count = mesh.indices.size() / 3;
  // Whole triples change places, so the winding inside each stays. Of five triangles 0 swaps with
  // 4, 1 with 3, and 2 stays put.
  for (std::size_t i = 0; i < count / 2; ++i)
    std::swap_ranges(mesh.indices.begin() + static_cast<std::ptrdiff_t>(3 * i),
                     mesh.indices.begin() + static_cast<std::ptrdiff_t>(3 * i + 3),
                     mesh.indices.begin() + static_cast<std::ptrdiff_t>(3 * (count - 1 - i)));
  return mesh;
}

void ComputeNormals(Mesh& mesh) {
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    auto& a = mesh.vertices[mesh.indices[i]];
    auto& b = mesh.vertices[mesh.indices[i + 1]];
    auto& c = mesh.vertices[mesh.indices[i + 2]];
    const Vec3 n = Cross(b.position - a.position, c.position - a.position).Normalized();
    // On a shared vertex the last triangle would overwrite the normals of the others.
    a.normal = b.normal = c.normal = n;
  }
}

namespace {

// What tells two corners apart once drawn.
struct Corner {
  std::uint32_t x, y, z;  // position, bit for bit
  std::int16_t n[3];      // normal in steps of 1/511
  // The four bytes of the vertex colour, compared as one number.
  std::uint32_t color;
  bool operator==(const Corner&) const = default;
};

struct CornerHash {
  std::size_t operator()(const Corner& c) const {
    // Through uint16 first: a step of -1 must become 0xFFFF, or its sign bits would flood the half
    // that holds the second step.
    const auto normal = static_cast<std::uint32_t>(static_cast<std::uint16_t>(c.n[0])) |
                        static_cast<std::uint32_t>(static_cast<std::uint16_t>(c.n[1])) << 16;
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (std::uint32_t v : {c.x, c.y, c.z, c.color, normal,
                            static_cast<std::uint32_t>(static_cast<std::uint16_t>(c.n[2]))})
      h = (h ^ v) * 0x100000001b3ull;
    // The table uses just the low bits, and multiplying carries upwards only, so the high half is
    // folded back in.
    return static_cast<std::size_t>(h ^ (h >> 32));
  }
};

std::int16_t Step(float v) {
  // Clamped first because a normalized value can round to slightly above 1. 0.5 becomes 256, as
  // halves round away from zero.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511));
}

Corner CornerOf(const platform::MeshVertex& v) {
  static_assert(sizeof(platform::VertexColor) == sizeof(std::uint32_t));
  // Compared by bits, so 0 and -0 count as different places and such corners stay apart.
  Corner c{std::bit_cast<std::uint32_t>(v.position.x),
           std::bit_cast<std::uint32_t>(v.position.y),
           std::bit_cast<std::uint32_t>(v.position.z),
           {Step(v.normal.x), Step(v.normal.y), Step(v.normal.z)},
           0};
  std::memcpy(&c.color, &v.color, sizeof c.color);
  return c;
}

}  // namespace

Mesh Welded(const Mesh& mesh) {
  // An index past the vertices stays past them, so that its triangle is still left out.
  constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
  Mesh out;
  out.name = mesh.name;
  // Open addressing over the corners kept so far: a town's tiles weld in a few milliseconds.
  std::size_t slots = 16;
  while (slots < mesh.vertices.size() * 2) slots *= 2;
  // A power of two at least twice the vertex count: 1000 vertices get 2048 slots. The mask can
  // then stand in for a modulo, and the probe always meets an empty slot and ends.
  std::vector<std::uint32_t> table(slots, kNone);
  std::vector<Corner> kept;
  kept.reserve(mesh.vertices.size());
  std::vector<std::uint32_t> renumbered(mesh.vertices.size());
  for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
    const Corner corner = CornerOf(mesh.vertices[i]);
    std::size_t slot = CornerHash{}(corner) & (slots - 1);
    while (table[slot] != kNone && !(kept[table[slot]] == corner)) slot = (slot + 1) & (slots - 1);
    // The first vertex of its kind is kept whole, with its unrounded normal. `kept` and
    // `out.vertices` grow together, so one index serves both. A Box goes from 36 vertices to 24.
    if (table[slot] == kNone) {
      table[slot] = static_cast<std::uint32_t>(kept.size());
      kept.push_back(corner);
      out.vertices.push_back(mesh.vertices[i]);
    }
    renumbered[i] = table[slot];
  }
  out.indices.reserve(mesh.indices.size());
  for (std::uint32_t i : mesh.indices)
    out.indices.push_back(i < renumbered.size() ? renumbered[i] : kNone);
  out.vertices.shrink_to_fit();
  return out;
}

platform::MeshRef Share(Mesh mesh, std::string name) {
  mesh.name = std::move(name);
  return std::make_shared<const Mesh>(std::move(mesh));
}

Bounds BoundsOf(const Mesh& mesh) {
  constexpr float big = std::numeric_limits<float>::max();
  // Starts inside out so that the first vertex sets both ends. A mesh without vertices comes back
  // that way, with min above max.
  Bounds b{{big, big, big}, {-big, -big, -big}};
  for (const platform::MeshVertex& v : mesh.vertices) {
    b.min = {std::min(b.min.x, v.position.x), std::min(b.min.y, v.position.y),
             std::min(b.min.z, v.position.z)};
    b.max = {std::max(b.max.x, v.position.x), std::max(b.max.y, v.position.y),
             std::max(b.max.z, v.position.z)};
  }
  return b;
}

}  // namespace art
