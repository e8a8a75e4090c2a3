/*
 * Builds the Bullet sphere for a collider from its radius and scale.
 */
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<btCollisionShape> SphereCollider::CreateShape(Vec3 scale) const {
  // Scale (1, -3, 2) gives 3, so a radius of 0.5 becomes 1.5.
  float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
  return std::make_unique<btSphereShape>(std::fabs(radius) * s);
}

}  // namespace platform
