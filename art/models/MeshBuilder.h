// The few pieces every model is built from: boxes, bevelled boxes, cylinders, discs, extruded
// outlines and flat quads, each made at the origin in metres with flat (faceted) normals, then
// moved into place and merged into a model. Triangles wind so that Cross(b - a, c - a) points
// out of the solid, as platform meshes expect.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

namespace art {

using platform::Mesh;
using platform::Quat;
using platform::Vec2;
using platform::Vec3;
using Color = platform::ui::Color;

// An axis-aligned box centred on the origin.
Mesh Box(Vec3 size, Color color);
// A box whose four edges along Z are cut off at 45 degrees by `bevel` metres.
Mesh BevelBox(Vec3 size, float bevel, Color color);
// A cylinder along X (an axle's direction), centred on the origin.
Mesh Cylinder(float radius, float length, int sides, Color color);
// A cylinder standing on the origin, up along Y (posts, trunks, pumps).
Mesh Post(float radius, float height, int sides, Color color);
// A flat disc facing up (+Y), centred on the origin.
Mesh Disc(float radius, int sides, Color color);
// A rectangle facing up (+Y), centred on the origin: markings, puddles, decals.
Mesh FlatQuad(float sizeX, float sizeZ, Color color);
// A rectangle standing upright facing +Z, centred on the origin: windows, letters, boards.
Mesh Pane(float width, float height, Color color);
// A flat shape facing up (+Y) at height `y`, from a simple outline of (x, z) points going
// counter-clockwise when x is drawn to the right and z upwards. The outline need not be convex.
Mesh FlatOutline(const std::vector<Vec2>& outline, float y, Color color);
// A simple closed outline in the XY plane (counter-clockwise seen from +Z) made solid between
// z = -depth / 2 and z = depth / 2. The outline need not be convex.
Mesh Extrude(const std::vector<Vec2>& outline, float depth, Color color);
// A cone-like spire: a polygon of `sides` at the base narrowing to a point `height` above.
Mesh Cone(float radius, float height, int sides, Color color);

// A faceted ball centred on the origin: `sides` round the equator, half as many bands.
Mesh Ball(float radius, int sides, Color color);

// A headlamp's fan of light on the road ahead (+Z) of a bumper at `from`, for an additive
// material: rows `along` metres ahead carry `light`, spread over `across` shares of the half
// width (`halfWidth`, growing by `widening` a metre) with the `falloff` of each column. Its
// far end rises a little, so that a nose dipping under the brakes does not sink it.
struct RoadBeam {
  std::vector<float> along, light, across, falloff;
  float halfWidth = 1, widening = 0.1f, from = 0;
};
Mesh Beam(const RoadBeam& beam);

// Moves a part: scales (per axis), then rotates, then translates. A mirroring scale keeps the
// faces turned outwards.
Mesh Moved(Mesh part, Vec3 at, Quat rotation = {}, Vec3 scale = {1, 1, 1});
// Appends `part` to `model`.
void Merge(Mesh& model, const Mesh& part);
// The part lit after dark by `light` (0..1) more, of its own or from the lamps near it: on an
// opaque material a vertex's alpha is 1 less the light it takes then (a sign's reflective face).
Mesh LitAfterDark(Mesh part, float light);
inline constexpr float kSignLight = 0.8f;  // a sign's face after dark, readable from afar
// The same triangles, drawn from the last merged to the first: the trim laid over a panel comes
// before the panel, whose pixels behind it then fail the depth test before they are shaded.
Mesh LastMergedFirst(Mesh mesh);
// Flat normals from each triangle's winding (see above); every vertex is taken to belong to one
// triangle.
void ComputeNormals(Mesh& mesh);
// The same triangles with one vertex for each corner they share: same place, same colour and
// normals that agree to the 1/511 of a unit the window keeps of them. A faceted model repeats
// every corner per triangle; a town of them is millions of bytes, a third of them repeats.
Mesh Welded(const Mesh& mesh);
// Shares a finished mesh under a name, for every renderer that draws it.
platform::MeshRef Share(Mesh mesh, std::string name);

// The smallest box holding every vertex.
struct Bounds {
  Vec3 min, max;
  Vec3 size() const { return max - min; }
};
Bounds BoundsOf(const Mesh& mesh);

}  // namespace art
