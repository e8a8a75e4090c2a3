// A static triangle mesh: roads, pavements and buildings. Never part of a moving body. Colliders
// of the same triangles at the same scale share one Bullet shape (and its tree), kept a while.
#pragma once

#include <vector>

#include "platform/physics/Collider.h"

namespace platform {

class MeshCollider : public Collider {
 public:
  MeshCollider();
  ~MeshCollider() override;

  std::vector<Vec3> vertices;  // in the object's own space
  std::vector<int> triangles;  // three vertex indices per triangle

  // Adds a flat rectangle at height y, corners (x0, z0) and (x1, z1), facing up.
  void AddQuad(float x0, float z0, float x1, float z1, float y = 0);

  // Lets go of the shapes kept for reuse (those in use stay), so that the next colliders
  // build their own; for benchmarks of a first load.
  static void ForgetSharedShapes();

 protected:
  std::shared_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace platform
