// Triangle meshes for the collider shapes the renderer draws: positions and normals, three
// vertices per triangle, in the shape's own frame.
#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace platform::gl {

struct MeshData {
  // Interleaved position (3 floats) and normal (3 floats) per vertex.
  std::vector<float> vertices;
  int vertexCount() const { return static_cast<int>(vertices.size() / 6); }
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c);  // flat normal
  void AddVertex(Vec3 position, Vec3 normal);
};

// A cube from -0.5 to 0.5 on each axis.
MeshData UnitCube();
// A sphere of radius 1 about the origin.
MeshData UnitSphere(int rings = 12, int segments = 18);
// A cylinder along X (a wheel's axle) of radius 0.5 and length 1, centred on the origin.
MeshData UnitCylinder(int segments = 18);
// A capsule along Y: two half spheres of `radius` whose centres are `height` - 2 `radius`
// apart (so `height` is the whole length, never less than the sphere).
MeshData Capsule(float radius, float height, int rings = 8, int segments = 16);
// Flat-shaded triangles of an indexed mesh; indices past the vertex list are skipped.
MeshData TriangleMesh(const std::vector<Vec3>& points, const std::vector<int>& indices);

}  // namespace platform::gl
