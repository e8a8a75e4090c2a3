// Keyboard and gamepad for driving: arrows or WASD steer, accelerate and brake, space is the
// handbrake; a gamepad's left stick steers and its right and left triggers accelerate and
// brake. Both fill the vehicle controls' input state, which the vehicle controller reads.
#pragma once

#include <SDL2/SDL_scancode.h>

#include <cstdint>

#include "platform/vehicle/VehicleInput.h"

namespace platform {

struct PadReading {
  std::int16_t leftX = 0;         // stick, -32768 (left) to 32767 (right)
  std::int16_t leftTrigger = 0;   // 0 to 32767
  std::int16_t rightTrigger = 0;  // 0 to 32767
  bool handbrake = false;         // the south face button
};

// A raw stick or trigger value as -1 .. 1, zero inside the dead zone and rescaled past it, so
// a worn stick at rest does not steer.
float PadAxis(std::int16_t raw, float deadZone = 0.15f);

// `keys` is SDL's keyboard state: one byte per scancode, non-zero while held.
void ApplyKeyboard(const std::uint8_t* keys, VehicleInputState& state);
void ApplyPad(const PadReading& pad, VehicleInputState& state);

}  // namespace platform
