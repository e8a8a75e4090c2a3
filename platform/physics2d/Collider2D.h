// A shape of the 2D physics world. It belongs to the nearest Rigidbody2D on its object or up
// the parent chain, placed where its object sits relative to that body when it is enabled;
// without one it stands still where its object is. A trigger reports entries instead of
// pushing: OnTriggerEnter2D reaches the enabled components of both objects involved.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Fixture;

namespace platform {

class Rigidbody2D;

enum class Shape2D { Box, Circle };

class Collider2D : public Component {
 public:
  Shape2D shape = Shape2D::Box;
  Vec2 size{1, 1};      // box width and height
  float radius = 0.5f;  // circle
  Vec2 offset;          // from the object's origin, in its own frame
  bool isTrigger = false;
  float density = 1;
  float friction = 0.4f;

  // The body it is attached to; empty for a collider that stands still.
  Rigidbody2D* attachedRigidbody() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Physics2DWorld;
  b2Fixture* fixture_ = nullptr;
  Rigidbody2D* owner_ = nullptr;
};

}  // namespace platform
