// Base of the collision shapes. A solid collider under a Rigidbody (on its object or a child)
// becomes part of that body; one without a body is static; a trigger is always a volume of its
// own that follows its object and only reports overlaps.
//
// Reports: see PhysicsWorld.h. While its object is inactive or the collider is disabled it is
// out of the world, and whoever overlapped it is told "exit" on the next physics tick. The shape
// fields and isTrigger are read when the collider enters the world (at creation, activation or
// re-enabling).
#pragma once

#include <cstdint>
#include <memory>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class btCollisionShape;
class btCollisionObject;

namespace platform {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  bool isTrigger = false;
  Vec3 center;            // offset of the shape in the object's own space
  float rollingDrag = 0;  // N held against each vehicle wheel rolling on it (kerbs, verges)
  // Only stands in the camera's way (trees, lamp posts, signs): static, met by nothing that
  // moves and seen only by rays cast for a view.
  bool blocksViewOnly = false;

  // The body this collider is part of (or, for a trigger, rides on); empty when static.
  Rigidbody* attachedRigidbody() const { return body_.get(); }
  // Out of the world while its object is inactive or it is disabled.
  bool inWorld() const { return inWorld_; }
  // Place in the body's compound shape; -1 when not part of a body.
  int ChildIndex() const { return object_ ? -1 : childIndex_; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  // The shape at the given world scale, centred on the shape's own origin.
  virtual std::shared_ptr<btCollisionShape> CreateShape(Vec3 scale) const = 0;

 private:
  friend class PhysicsWorld;
  friend class Rigidbody;

  std::shared_ptr<btCollisionShape> shape_;    // a mesh's may be shared with others
  std::unique_ptr<btCollisionObject> object_;  // static solids and triggers only
  Handle<Rigidbody> body_;
  int childIndex_ = -1;  // place in the body's compound shape
  bool inWorld_ = false;
  Vec3 syncedPosition_;
  Quat syncedRotation_;
  std::uint32_t checkedChanges_ = 0;  // the transform's change count when last compared
};

}  // namespace platform
