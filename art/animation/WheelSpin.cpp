/*
 * Builds up a roll angle from the vehicle's speed each frame and sets it, with any steering angle,
 * as the wheel's local rotation.
 */
#include "art/animation/WheelSpin.h"

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/vehicle/VehicleController.h"

namespace art {

void WheelSpin::Awake() {
  TickOnlyIfSeen();
}

void WheelSpin::LateUpdate() {
  if (!vehicle) return;
  // A speed of 36 km/h gives 10 m/s, which at radius 0.5 is 20 radians a second.
  const float metresPerSecond = vehicle->speed() / 3.6f;
  const float direction = vehicle->currentGear() < 0 ? -1.0f : 1.0f;
  rolled_ += direction * metresPerSecond / radius * platform::kRadToDeg * engine().time().deltaTime;
  rolled_ = std::fmod(rolled_, 360.0f);
  const float steer = steered ? vehicle->steerAngle() : 0;
  transform().SetLocalRotation(platform::Quat::Euler(rolled_, steer, 0));
}

}  // namespace art
