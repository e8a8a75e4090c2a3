/*
 * Gathers the static solid mesh and box colliders below an object into one world-space triangle
 * list and passes it to NavigationSystem, which carves or reuses a surface. Awake starts this when
 * buildOnAwake is set, and BuildNavMesh can be called again after the geometry or settings change.
 */
#include "platform/navigation/NavMeshSurface.h"

#include "platform/core/GameObject.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"

namespace platform {
namespace {

void AddMesh(const MeshCollider& m, NavGeometry& out) {
  const Transform& t = m.transform();
  const int count = static_cast<int>(m.vertices.size());
  for (std::size_t i = 0; i + 2 < m.triangles.size(); i += 3) {
    int a = m.triangles[i], b = m.triangles[i + 1], c = m.triangles[i + 2];
    // A triangle with an index outside the vertex list is skipped, since `at` does not check its
    // index.
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) continue;
    auto at = [&](int v) {
      return t.TransformPoint(m.center + m.vertices[static_cast<std::size_t>(v)]);
    };
    out.AddTriangle(at(a), at(b), at(c));
  }
}

// The twelve outward-facing triangles of a box: tops are walkable, sides are walls.
void AddBox(const BoxCollider& box, NavGeometry& out) {
  const Transform& t = box.transform();
  Vec3 h = box.size / 2;
  auto corner = [&](int i) {
    // Bits 0, 1 and 2 of the index choose the positive side in x, y and z: corner 6 is (-x, +y,
    // +z).
    Vec3 local{(i & 1) ? h.x : -h.x, (i & 2) ? h.y : -h.y, (i & 4) ? h.z : -h.z};
    return t.TransformPoint(box.center + local);
  };
  // Each face as four corner indices, counter-clockwise seen from outside.
  static constexpr int kFaces[6][4] = {{2, 6, 7, 3}, {0, 1, 5, 4}, {1, 3, 7, 5},
                                       {0, 4, 6, 2}, {4, 5, 7, 6}, {0, 2, 3, 1}};
  for (const auto& f : kFaces) {
    // Both halves share the diagonal from the first to the third corner and keep the winding: the
    // top face gives 2, 6, 7 and 2, 7, 3.
    out.AddTriangle(corner(f[0]), corner(f[1]), corner(f[2]));
    out.AddTriangle(corner(f[0]), corner(f[2]), corner(f[3]));
  }
}

bool IsStaticSolid(const Collider& c) {
  // Anything under a Rigidbody may move, and a surface carved around it would soon be wrong.
  return !c.isTrigger && c.enabled() && !c.gameObject().GetComponentInParent<Rigidbody>();
}

}  // namespace

bool NavMeshSurface::BuildNavMesh() {
  NavGeometry geometry;
  Collect(geometry);
  return engine().system<NavigationSystem>().Build(geometry, settings, bakeFile);
}

void NavMeshSurface::Awake() {
  if (buildOnAwake) BuildNavMesh();
}

// The order of collection decides the order of the vertices and so the geometry hash: the same
// colliders in another order count as new geometry.
void NavMeshSurface::Collect(NavGeometry& out) const {
  for (const MeshCollider* m : gameObject().GetComponentsInChildren<MeshCollider>())
    if (IsStaticSolid(*m)) AddMesh(*m, out);
  for (const BoxCollider* b : gameObject().GetComponentsInChildren<BoxCollider>())
    if (IsStaticSolid(*b)) AddBox(*b, out);
}

}  // namespace platform
