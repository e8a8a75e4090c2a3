/*
 * Forwards a component's life cycle and motion calls to its Box2D body. Calls that change motion
 * go through BodyFor and so build the body if needed, while the readers fall back to zero or false
 * before there is one.
 */
#include "platform/physics2d/Rigidbody2D.h"

#include <box2d/box2d.h>

#include "platform/core/Engine.h"
#include "platform/physics2d/Physics2DWorld.h"

namespace platform {

void Rigidbody2D::OnEnable() {
  engine().system<Physics2DWorld>().Add(*this);
}

void Rigidbody2D::OnDisable() {
  if (body_) body_->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
  // A null result means the world is already gone and there is nothing to remove.
  if (auto* world = engine().findSystem<Physics2DWorld>()) world->Remove(*this);
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
  // Torque applied before the first step would otherwise have no body to act on.
  b2Body* b = engine().system<Physics2DWorld>().BodyFor(*this);
  if (mode == ForceMode2D::Force)
    b->ApplyTorque(torque, true);  // Box2D clears forces after each step
  else
    b->ApplyAngularImpulse(torque, true);
}

float Rigidbody2D::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : 0;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
  engine().system<Physics2DWorld>().BodyFor(*this)->SetAngularVelocity(degreesPerSecond *
                                                                       kDegToRad);
}

float Rigidbody2D::rotation() const {
  return body_ ? body_->GetAngle() * kRadToDeg : 0;
}

Vec2 Rigidbody2D::velocity() const {
  if (!body_) return {};
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

bool Rigidbody2D::isAwake() const {
  return body_ && body_->IsAwake();
}

}  // namespace platform
