/*
 * Lights the brake and indicator materials from the vehicle's state and the animator's door flag,
 * with one blink clock keeping both sides in step.
 */
#include "art/animation/BusLights.h"

#include <cmath>

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleController.h"

namespace art {

namespace {

constexpr float kBlinkPeriod = 0.7f;  // seconds, on for half of it
constexpr float kSignalSteer = 8;     // degrees of steering that count as turning
const platform::ui::Color kOff{0, 0, 0, 0};
const platform::ui::Color kBrakeGlow{1.0f, 0.1f, 0.06f, 1};
const platform::ui::Color kIndicatorGlow{1.0f, 0.6f, 0.08f, 1};

void Light(const platform::MaterialRef& material, bool on, platform::ui::Color glow) {
  if (material) material->emission = on ? glow : kOff;
}

}  // namespace

void BusLights::Awake() {
  TickOnlyIfSeen();
}

void BusLights::Update() {
  if (!vehicle) return;
  // The remainder carries over, so the rhythm holds at any frame rate: 0.69 plus 0.02 wraps to
  // 0.01.
  blink_ = std::fmod(blink_ + engine().time().deltaTime, kBlinkPeriod);
  const bool phase = blink_ < kBlinkPeriod / 2;
  const bool hazards = animator && animator->GetBool("DoorOpen");
  const float steer = vehicle->steerAngle();
  // Below a speed of 0.5 the brake lamps stay lit even with the pedal released.
  Light(brake, vehicle->input().brake > 0.05f || vehicle->speed() < 0.5f, kBrakeGlow);
  // An open door flashes both sides whatever the steering; otherwise exactly 8 degrees does not
  // yet signal.
  Light(left, phase && (hazards || steer < -kSignalSteer), kIndicatorGlow);
  Light(right, phase && (hazards || steer > kSignalSteer), kIndicatorGlow);
}

}  // namespace art
