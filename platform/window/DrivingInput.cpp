/*
 * Turns raw key bytes and pad readings into the vehicle input fields; keys and pad write separate
 * fields, so neither call overwrites the other.
 */
#include "platform/window/DrivingInput.h"

#include <algorithm>
#include <cmath>

namespace platform {

float PadAxis(std::int16_t raw, float deadZone) {
  // Dividing -32768 by 32767 lands just below -1, which the lower clamp removes.
  float value = std::max(-1.0f, raw / 32767.0f);
  float magnitude = std::fabs(value);
  if (magnitude <= deadZone) return 0;
  // With a dead zone of 0.15, a magnitude of 0.575 gives 0.425 / 0.85 = 0.5; output climbs from
  // zero without a jump.
  return std::copysign((magnitude - deadZone) / (1 - deadZone), value);
}

void ApplyKeyboard(const std::uint8_t* keys, VehicleInputState& state) {
  auto held = [keys](SDL_Scancode a, SDL_Scancode b) { return keys[a] || keys[b]; };
  state.keyUp = held(SDL_SCANCODE_UP, SDL_SCANCODE_W);
  state.keyDown = held(SDL_SCANCODE_DOWN, SDL_SCANCODE_S);
  state.keyLeft = held(SDL_SCANCODE_LEFT, SDL_SCANCODE_A);
  state.keyRight = held(SDL_SCANCODE_RIGHT, SDL_SCANCODE_D);
  state.keyHandbrake = keys[SDL_SCANCODE_SPACE] != 0;
}

void ApplyPad(const PadReading& pad, VehicleInputState& state) {
  state.padSteer = PadAxis(pad.leftX);
  state.padThrottle = std::max(0.0f, PadAxis(pad.rightTrigger, 0.05f));
  state.padBrake = std::max(0.0f, PadAxis(pad.leftTrigger, 0.05f));
  state.padHandbrake = pad.handbrake;
}

}  // namespace platform
