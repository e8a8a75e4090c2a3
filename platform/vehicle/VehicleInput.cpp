/*
 * Merges on-screen controls, keyboard and gamepad into one set of driver demands. For each pedal
 * the strongest source wins, while steering sources are summed; only then are the results cut to
 * range.
 */
#include "platform/vehicle/VehicleInput.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

float Steer(const VehicleInputState& s, InputScheme scheme) {
  switch (scheme) {
    case InputScheme::TouchButtons:
      return (s.rightPressed ? 1.0f : 0.0f) - (s.leftPressed ? 1.0f : 0.0f);
    case InputScheme::Tilt:
      // A tilt of 0.3 gives half lock; 0.9 gives 1.5, which ResolveInput later cuts to 1.
      return s.tilt / kTiltForFullLock;
    case InputScheme::SteeringWheel:
      break;
  }
  return s.steeringWheel;
}

}  // namespace

InputScheme InputSchemeFromStored(int stored) {
  switch (stored) {
    case 1:
      return InputScheme::TouchButtons;
    case 2:
      return InputScheme::Tilt;
    default:
      return InputScheme::SteeringWheel;
  }
}

VehicleInput ResolveInput(const VehicleInputState& s, InputScheme scheme) {
  float keySteer = (s.keyRight ? 1.0f : 0.0f) - (s.keyLeft ? 1.0f : 0.0f);
  VehicleInput in;
  in.throttle = std::max({s.gasPressed ? 1.0f : 0.0f, s.keyUp ? 1.0f : 0.0f, s.padThrottle});
  in.brake = std::max({s.brakePressed ? 1.0f : 0.0f, s.keyDown ? 1.0f : 0.0f, s.padBrake});
  // Opposite sources cancel: wheel at -1 plus the right key gives 0.
  in.steer = Steer(s, scheme) + keySteer + s.padSteer;
  in.throttle = std::clamp(in.throttle, 0.0f, 1.0f);
  in.brake = std::clamp(in.brake, 0.0f, 1.0f);
  in.steer = std::clamp(in.steer, -1.0f, 1.0f);
  in.handbrake = s.keyHandbrake || s.padHandbrake;
  return in;
}

VehicleInput ClampInput(const VehicleInput& input) {
  // NaN needs its own test, since std::clamp's comparisons with it are false and would let it
  // through.
  auto held = [](float v, float low) { return std::isnan(v) ? 0.0f : std::clamp(v, low, 1.0f); };
  return {held(input.throttle, 0), held(input.brake, 0), held(input.steer, -1), input.handbrake};
}

}  // namespace platform
