/*
 * Enters the collider into Physics2DWorld while it is enabled, and searches for its body afresh on
 * each request.
 */
#include "platform/physics2d/Collider2D.h"

#include "platform/core/Engine.h"
#include "platform/physics2d/Physics2DWorld.h"
#include "platform/physics2d/Rigidbody2D.h"

namespace platform {

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return gameObject().GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
  engine().system<Physics2DWorld>().Add(*this);
}

void Collider2D::OnDisable() {
  // Unlike OnEnable, leaving tolerates a missing world and then does nothing.
  if (auto* world = engine().findSystem<Physics2DWorld>()) world->Remove(*this);
}

void Collider2D::OnDestroy() {
  if (auto* world = engine().findSystem<Physics2DWorld>()) world->Remove(*this);
}

}  // namespace platform
