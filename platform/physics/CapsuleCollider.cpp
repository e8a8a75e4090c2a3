#include "platform/physics/CapsuleCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace platform {

std::shared_ptr<btCollisionShape> CapsuleCollider::CreateShape(Vec3 scale) const {
  float r = std::fabs(radius) * std::max(std::fabs(scale.x), std::fabs(scale.z));
  float h = std::fabs(height * scale.y);
  // Bullet's height is the straight part between the two half spheres.
  return std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2 * r));
}

}  // namespace platform
