// A sphere: small props and round zones.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class SphereCollider : public Collider {
 public:
  float radius = 0.5f;  // metres

 protected:
  std::shared_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace platform
