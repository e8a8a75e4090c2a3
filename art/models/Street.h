// The street surfaces: asphalt, lane markings, zebra crossings, a painted bus bay, and the
// raised pavement slabs with their kerbs. Parts are made in the city's frame (y up, metres),
// along X or Z, for the city's straight streets.
#pragma once

#include "art/models/MeshBuilder.h"

namespace art {

namespace street {
constexpr float kKerbHeight = 0.12f;
constexpr float kAsphaltLift = 0.03f;  // above the walkable ground, which it covers
constexpr float kLineWidth = 0.12f;
constexpr float kDash = 3, kGap = 6;
}  // namespace street

// A rectangle of asphalt between x0..x1 and z0..z1.
Mesh Asphalt(float x0, float z0, float x1, float z1);
// A painted line from `from` to `to` (axis-aligned, on the ground), dashed or solid.
Mesh LaneLine(Vec2 from, Vec2 to, bool dashed, Color color);
// Stripes across a road `roadWidth` wide, centred on `centre`; `alongX` is the road's direction.
Mesh ZebraCrossing(Vec2 centre, bool alongX, float roadWidth);
// A solid line across a lane where traffic stops.
Mesh StopLine(Vec2 centre, bool alongX, float laneWidth);
// The paving between x0..x1 and z0..z1, raised by the kerb's height.
Mesh Pavement(float x0, float z0, float x1, float z1);
// A row of kerb stones along an edge of the paving, from `from` to `to` (axis-aligned).
Mesh Kerb(Vec2 from, Vec2 to);
// Grass beyond the town.
Mesh Grass(float halfSize);
// The painted box of a bus bay, `length` long along `heading` (degrees) and a lane wide, with
// BUS written in it; centred on the origin.
Mesh BusBay(float length, float width);

}  // namespace art
