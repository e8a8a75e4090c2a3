// What a contact report hands to each side: the other body, and where they met.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {

class Collider;
class Rigidbody;

struct Collision {
  // The other side: its rigidbody's object when it has one, else its collider's object.
  Handle<GameObject> gameObject;
  Handle<Collider> collider;
  Handle<Rigidbody> rigidbody;  // empty for a static collider
  Vec3 point;                   // a contact point in world space
  Vec3 normal;                  // points from the other side towards this one
  Vec3 relativeVelocity;        // this side's velocity minus the other's, at first contact
};

// The first solid (or, when asked, trigger) collider along a ray.
struct RaycastHit {
  Handle<Collider> collider;
  Vec3 point;
  Vec3 normal;
  float distance = 0;
};

}  // namespace platform
