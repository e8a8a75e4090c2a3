/*
 * Owns a Bullet body and the list of colliders that form its shape, while PhysicsWorld does the
 * building and stepping. Awake creates the body around an empty compound and OnEnable hands it to
 * the world, so Awake has to run first. Attach and Detach edit the list and set partsChanged_; the
 * next SyncIn then rebuilds compound, mass and inertia from it.
 */
#include "platform/physics/Rigidbody.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

namespace platform {
namespace {

btVector3 ToBt(Vec3 v) {
  return {v.x, v.y, v.z};
}
Vec3 FromBt(const btVector3& v) {
  return {v.x(), v.y(), v.z()};
}

}  // namespace

Rigidbody::Rigidbody() = default;
Rigidbody::~Rigidbody() = default;

Vec3 Rigidbody::velocity() const {
  // kinematicApplied_ covers the time between a release and the next tick, while the Bullet body
  // is still set up as kinematic.
  if (!body_ || isKinematic || kinematicApplied_) return {};
  return FromBt(body_->getLinearVelocity());
}

void Rigidbody::SetVelocity(Vec3 v) {
  if (!body_ || isKinematic) return;
  body_->setLinearVelocity(ToBt(v));
  body_->activate(true);
}

Vec3 Rigidbody::angularVelocity() const {
  if (!body_ || isKinematic || kinematicApplied_) return {};
  return FromBt(body_->getAngularVelocity());
}

void Rigidbody::SetAngularVelocity(Vec3 w) {
  if (!body_ || isKinematic) return;
  body_->setAngularVelocity(ToBt(w));
  body_->activate(true);
}

void Rigidbody::AddForce(Vec3 force) {
  if (!body_ || isKinematic) return;
  body_->applyCentralForce(ToBt(force));
  body_->activate(true);
}

void Rigidbody::AddTorque(Vec3 torque) {
  if (!body_ || isKinematic) return;
  body_->applyTorque(ToBt(torque));
  body_->activate(true);
}

void Rigidbody::MovePosition(Vec3 position) {
  // Only the transform changes here; SyncIn carries it into Bullet, ignoring shifts of a dynamic
  // body below 1e-5.
  transform().SetPosition(position);
}

void Rigidbody::MoveRotation(Quat rotation) {
  transform().SetRotation(rotation);
}

void Rigidbody::Awake() {
  compound_ = std::make_unique<btCompoundShape>();
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, compound_.get());
  body_ = std::make_unique<btRigidBody>(info);
  body_->setUserPointer(this);
  // Sleeping bodies drop out of trigger pairs; a parked bus must stay in its zone.
  body_->setActivationState(DISABLE_DEACTIVATION);
}

void Rigidbody::OnEnable() {
  engine().system<PhysicsWorld>().Add(*this);
}

void Rigidbody::OnDisable() {
  engine().system<PhysicsWorld>().Remove(*this);
}

void Rigidbody::OnDestroy() {
  // With its body_ handle cleared, a collider that leaves the world later no longer calls Detach
  // on this body.
  for (auto& part : parts_)
    if (part) part->body_.reset();
  parts_.clear();
}

void Rigidbody::Attach(Collider& part) {
  parts_.emplace_back(&part);
  partsChanged_ = true;
}

void Rigidbody::Detach(Collider& part) {
  // The shape is freed with the collider, so it leaves the compound now.
  if (compound_ && part.shape_) compound_->removeChildShape(part.shape_.get());
  std::erase_if(parts_, [&](const Handle<Collider>& h) { return !h || h.get() == &part; });
  partsChanged_ = true;
}

}  // namespace platform
