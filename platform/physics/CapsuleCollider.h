// An upright capsule: people (passengers, pedestrians).
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class CapsuleCollider : public Collider {
 public:
  float radius = 0.5f;  // metres
  float height = 2;     // metres, end to end, along the object's up axis

 protected:
  std::shared_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace platform
