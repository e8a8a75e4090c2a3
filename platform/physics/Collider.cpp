/*
 * Enters the collider into the PhysicsWorld when it is enabled and takes it out when it is
 * disabled.
 */
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {

Collider::Collider() = default;
// Defined here, where Bullet's full types are known, because destroying `object_` needs them.
Collider::~Collider() = default;

void Collider::OnEnable() {
  engine().system<PhysicsWorld>().Add(*this);
}

void Collider::OnDisable() {
  engine().system<PhysicsWorld>().Remove(*this);
}

}  // namespace platform
