// A box: cars, the bus body, zones.
#pragma once

#include "platform/physics/Collider.h"

namespace platform {

class BoxCollider : public Collider {
 public:
  Vec3 size{1, 1, 1};  // metres, in the object's own space

 protected:
  std::shared_ptr<btCollisionShape> CreateShape(Vec3 scale) const override;
};

}  // namespace platform
