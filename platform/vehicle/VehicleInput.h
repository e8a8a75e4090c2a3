// What the player is doing with the controls, as the window, a gamepad or the autopilot
// reports it, and how the chosen on-screen scheme turns that into throttle, brake and steering.
#pragma once

namespace platform {

// The on-screen driving schemes, by the value the controls setting stores.
enum class InputScheme { SteeringWheel = 0, TouchButtons = 1, Tilt = 2 };

// Any stored value outside the table selects the steering wheel.
InputScheme InputSchemeFromStored(int stored);

struct VehicleInputState {
  // On-screen pedals, shared by every scheme.
  bool gasPressed = false;
  bool brakePressed = false;
  // Steering wheel scheme: how far the wheel is turned, -1 (full left) to 1 (full right).
  float steeringWheel = 0;
  // Touch-buttons scheme.
  bool leftPressed = false;
  bool rightPressed = false;
  // Tilt scheme: sideways share of gravity on the device, -1 to 1.
  float tilt = 0;
  // Keyboard, always read.
  bool keyUp = false, keyDown = false, keyLeft = false, keyRight = false, keyHandbrake = false;
  // Gamepad, always read: triggers 0 to 1, stick -1 to 1.
  float padThrottle = 0, padBrake = 0, padSteer = 0;
  bool padHandbrake = false;
};

// Driver demands, each in its range: throttle and brake 0 to 1, steer -1 (left) to 1 (right).
struct VehicleInput {
  float throttle = 0;
  float brake = 0;
  float steer = 0;
  bool handbrake = false;
};

// Tilt that counts as full lock; a phone held at about 35 degrees.
inline constexpr float kTiltForFullLock = 0.6f;

VehicleInput ResolveInput(const VehicleInputState& state, InputScheme scheme);

// Each demand held to its range, a value that is not a number read as 0, whatever fed it.
VehicleInput ClampInput(const VehicleInput& input);

}  // namespace platform
