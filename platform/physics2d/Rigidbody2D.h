// A body of the 2D physics world (Box2D) on a scene object. The object's position in x and y and
// its rotation about z follow the body after every physics step; colliders on the object and
// its children attach to it.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class b2Body;

namespace platform {

enum class BodyType2D { Dynamic, Kinematic, Static };
// Force: the push acts over one physics step; Impulse: it changes the velocity at once.
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
 public:
  BodyType2D bodyType = BodyType2D::Dynamic;
  float mass = 1;             // kilograms; 0 or less takes the colliders' density
  float inertia = 0;          // kg m^2 about the centre; 0 or less takes the colliders' shape
  float angularDrag = 0.05f;  // per second
  float linearDrag = 0;       // per second
  float gravityScale = 1;
  // Pins the body's centre where it starts, so that it only turns (a wheel on its axle).
  bool freezePosition = false;

  // Acts on the next physics step only.
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Degrees per second, counter-clockwise positive; exactly 0 once the body has come to rest.
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  // Degrees, counter-clockwise.
  float rotation() const;
  Vec2 velocity() const;
  bool isAwake() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  b2Body* body() const { return body_; }

 private:
  friend class Physics2DWorld;
  b2Body* body_ = nullptr;
  // The pose last written to the object, to tell when code moved the object itself.
  Vec2 syncedPosition_;
  float syncedAngle_ = 0;
};

}  // namespace platform
