// A body moved by physics (dynamic) or by its object's transform (kinematic). Its solid
// colliders, on its object and children, make up its shape.
//
// isKinematic may be flipped at any time and takes effect at the next physics tick: the body
// stops where it is (frozen) and, when released, starts again at rest.
#pragma once

#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

class btRigidBody;
class btCompoundShape;

namespace platform {

class Collider;
class PhysicsWorld;

class Rigidbody : public Component {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass = 1;  // kg
  bool isKinematic = false;
  bool useGravity = true;
  float drag = 0;             // linear damping, 0..1
  float angularDrag = 0.05f;  // angular damping, 0..1
  float friction = 0.5f;
  float restitution = 0;
  Vec3 centerOfMass;  // in the object's own space

  Vec3 velocity() const;  // m/s, world; zero while kinematic
  void SetVelocity(Vec3 v);
  Vec3 angularVelocity() const;  // rad/s, world
  void SetAngularVelocity(Vec3 w);
  void AddForce(Vec3 force);    // N, world, through the centre of mass
  void AddTorque(Vec3 torque);  // N·m, world
  // Moves a kinematic body (or teleports a dynamic one) at the next physics tick.
  void MovePosition(Vec3 position);
  void MoveRotation(Quat rotation);

  // The Bullet body, for the vehicle controller. Created at Awake; out of the world while the
  // body has no solid collider.
  btRigidBody* body() const { return body_.get(); }
  // The solid colliders that make up the body, in compound order.
  const std::vector<Handle<Collider>>& Parts() const { return parts_; }

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class PhysicsWorld;
  friend class Collider;

  void Attach(Collider& part);
  void Detach(Collider& part);

  std::unique_ptr<btRigidBody> body_;
  std::unique_ptr<btCompoundShape> compound_;
  std::vector<Handle<Collider>> parts_;
  bool partsChanged_ = true;
  bool kinematicApplied_ = false;
  bool inWorld_ = false;
  Vec3 writtenPosition_;
  Quat writtenRotation_;
};

}  // namespace platform
