#include "platform/vehicle/VehicleController.h"

#include <BulletDynamics/Vehicle/btRaycastVehicle.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/BrakeButton.h"

namespace platform {

std::vector<VehicleWheel> CityBusWheels() {
  return {{{-1.05f, 0.5f, 3.0f}, 0.5f, true, false},
          {{1.05f, 0.5f, 3.0f}, 0.5f, true, false},
          {{-1.05f, 0.5f, -2.9f}, 0.5f, false, true},
          {{1.05f, 0.5f, -2.9f}, 0.5f, false, true}};
}

VehicleController::VehicleController() = default;
VehicleController::~VehicleController() = default;

VehicleController* VehicleController::Of(const GameObject& object) {
  return object.GetComponentInParent<VehicleController>();
}

VehicleController* VehicleController::Of(const Collider& collider) {
  if (auto* v = Of(collider.gameObject())) return v;
  Rigidbody* rb = collider.attachedRigidbody();
  return rb ? Of(rb->gameObject()) : nullptr;
}

VehicleController* VehicleController::FirstInScene(const Engine& engine) {
  return engine.FindObjectOfType<VehicleController>();
}

void VehicleController::StopEngine() {
  engineRunning = false;
}
void VehicleController::Freeze() {
  if (body_) body_->isKinematic = true;
}
void VehicleController::Release() {
  if (body_) body_->isKinematic = false;
}
void VehicleController::SetInput(const VehicleInput& input) {
  setInput_ = input;
  inputSet_ = true;
}

void VehicleController::Awake() {}
void VehicleController::OnEnable() {}
void VehicleController::Start() {}
void VehicleController::FixedUpdate() {}
void VehicleController::OnDisable() {}
void VehicleController::OnDestroy() {}

}  // namespace platform
