/*
 * Builds meshes as plain triangle lists without an index buffer, so a corner shared by two
 * triangles is stored twice. Every vertex goes through AddVertex, either with a normal its builder
 * worked out or by way of AddTriangle, which gives three corners one flat normal. The sphere and
 * the capsule are both stacked from AddBand's strips of latitude.
 */
#include "platform/gl/Primitives.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform::gl {
namespace {

constexpr float kPi = 3.14159265358979f;

// A point on the unit sphere at latitude `v` (0 south pole, 1 north) and longitude `u`.
Vec3 SpherePoint(float u, float v) {
  float theta = u * 2 * kPi;
  float phi = (v - 0.5f) * kPi;
  return {std::cos(phi) * std::cos(theta), std::sin(phi), std::cos(phi) * std::sin(theta)};
}

// A band of the sphere between two latitudes, each end shifted along Y.
void AddBand(MeshData& mesh, float v0, float v1, float radius, float shift0, float shift1,
             int segments) {
  for (int s = 0; s < segments; ++s) {
    float u0 = static_cast<float>(s) / segments, u1 = static_cast<float>(s + 1) / segments;
    Vec3 n[4] = {SpherePoint(u0, v0), SpherePoint(u1, v0), SpherePoint(u1, v1),
                 SpherePoint(u0, v1)};
    float shifts[4] = {shift0, shift0, shift1, shift1};
    Vec3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = n[i] * radius + Vec3{0, shifts[i], 0};
    // At a pole two corners of the quad all but meet and one triangle has next to no area; the
    // normals come from SpherePoint, not from the edges, so they stay valid.
    for (int i : {0, 2, 1, 0, 3, 2}) mesh.AddVertex(p[i], n[i]);
  }
}

}  // namespace

void MeshData::AddVertex(Vec3 position, Vec3 normal) {
  vertices.insert(vertices.end(),
                  {position.x, position.y, position.z, normal.x, normal.y, normal.z});
}

void MeshData::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
  Vec3 n = Cross(b - a, c - a).Normalized();
  AddVertex(a, n);
  AddVertex(b, n);
  AddVertex(c, n);
}

MeshData UnitCube() {
  MeshData mesh;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int axis = 0; axis < 3; ++axis)
    for (float side : {-0.5f, 0.5f}) {
      Vec3 n = axes[axis] * (side * 2);
      Vec3 a = axes[(axis + 1) % 3] * 0.5f, b = axes[(axis + 2) % 3] * 0.5f;
      Vec3 c = axes[axis] * side;
      Vec3 p[4] = {c - a - b, c + a - b, c + a + b, c - a + b};
      for (int i : {0, 1, 2, 0, 2, 3}) mesh.AddVertex(p[i], n);
    }
  return mesh;
}

MeshData UnitCylinder(int segments) {
  MeshData mesh;
  for (int s = 0; s < segments; ++s) {
    float a0 = 2 * kPi * s / segments, a1 = 2 * kPi * (s + 1) / segments;
    Vec3 n0{0, std::cos(a0), std::sin(a0)}, n1{0, std::cos(a1), std::sin(a1)};
    Vec3 l0 = n0 * 0.5f + Vec3{-0.5f, 0, 0}, l1 = n1 * 0.5f + Vec3{-0.5f, 0, 0};
    Vec3 r0 = l0 + Vec3{1, 0, 0}, r1 = l1 + Vec3{1, 0, 0};
    for (auto [p, n] : {std::pair{l0, n0}, {r0, n0}, {r1, n1}, {l0, n0}, {r1, n1}, {l1, n1}})
      mesh.AddVertex(p, n);
    // AddTriangle takes the normal from the corner order, so the two caps list their rim points in
    // opposite order to face -X and +X.
    mesh.AddTriangle({-0.5f, 0, 0}, l1, l0);
    mesh.AddTriangle({0.5f, 0, 0}, r0, r1);
  }
  return mesh;
}

MeshData UnitSphere(int rings, int segments) {
  MeshData mesh;
  for (int r = 0; r < rings; ++r)
    AddBand(mesh, static_cast<float>(r) / rings, static_cast<float>(r + 1) / rings, 1, 0, 0,
            segments);
  return mesh;
}

MeshData Capsule(float radius, float height, int rings, int segments) {
  MeshData mesh;
  // With radius 0.5 and height 2 the half spheres' centres lie at -0.5 and 0.5; a height below 2 *
  // radius gives 0 and so a plain sphere.
  float half = std::max(0.0f, height / 2 - radius);
  int halfRings = std::max(1, rings / 2);
  for (int r = 0; r < halfRings; ++r) {
    float v0 = 0.5f * r / halfRings, v1 = 0.5f * (r + 1) / halfRings;
    AddBand(mesh, v0, v1, radius, -half, -half, segments);
    AddBand(mesh, v0 + 0.5f, v1 + 0.5f, radius, half, half, segments);
  }
  // Both latitudes are the equator, so only the shifts differ and the band becomes the straight
  // wall, with level normals.
  AddBand(mesh, 0.5f, 0.5f, radius, -half, half, segments);
  return mesh;
}

MeshData TriangleMesh(const std::vector<Vec3>& points, const std::vector<int>& indices) {
  MeshData mesh;
  auto valid = [&](int i) { return i >= 0 && i < static_cast<int>(points.size()); };
  // Adding 2 to i, rather than taking it from the unsigned size, keeps an empty list from wrapping
  // round; one or two left-over indices are ignored.
  for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
    int a = indices[i], b = indices[i + 1], c = indices[i + 2];
    if (valid(a) && valid(b) && valid(c)) mesh.AddTriangle(points[a], points[b], points[c]);
  }
  return mesh;
}

}  // namespace platform::gl
