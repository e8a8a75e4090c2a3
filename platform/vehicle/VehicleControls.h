// The player's driving controls for the whole run: the chosen on-screen scheme and the live
// input state that the window (or the autopilot) fills each frame. Outlives scenes, so the
// scheme set in the menu holds in every level.
#pragma once

#include "platform/core/Engine.h"
#include "platform/vehicle/VehicleInput.h"

namespace platform {

class VehicleControls final : public EngineSystem {
 public:
  explicit VehicleControls(Engine& /*engine*/) {}

  InputScheme scheme = InputScheme::SteeringWheel;
  VehicleInputState state;

  // Applies a stored controls setting (see InputSchemeFromStored).
  void SetScheme(int stored) { scheme = InputSchemeFromStored(stored); }
  VehicleInput Current() const { return ResolveInput(state, scheme); }
};

}  // namespace platform
