#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::AddQuad(float x0, float z0, float x1, float z1, float y) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
  // Wound so that the face points up.
  triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

std::unique_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale) const {
  mesh_ = std::make_unique<btTriangleMesh>();
  auto vertex = [&](int i) {
    Vec3 v = vertices[static_cast<std::size_t>(i)];
    return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
  };
  const int count = static_cast<int>(vertices.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      Log::Error("Mesh collider on '" + gameObject().name() +
                 "' has a triangle with a vertex index out of range; triangle skipped");
      continue;
    }
    mesh_->addTriangle(vertex(a), vertex(b), vertex(c));
  }
  if (mesh_->getNumTriangles() == 0) return nullptr;
  return std::make_unique<btBvhTriangleMeshShape>(mesh_.get(), true);
}

}  // namespace platform
