/*
 * Builds Bullet's box from half extents scaled per axis, with absolute values so that a mirrored
 * scale still gives positive sizes.
 */
#include "platform/physics/BoxCollider.h"

#include <btBulletCollisionCommon.h>

#include <cmath>

namespace platform {

std::shared_ptr<btCollisionShape> BoxCollider::CreateShape(Vec3 scale) const {
  btVector3 half(std::fabs(size.x * scale.x) / 2, std::fabs(size.y * scale.y) / 2,
                 std::fabs(size.z * scale.z) / 2);
  return std::make_unique<btBoxShape>(half);
}

}  // namespace platform
