// The player's driving controls for the whole run: the chosen on-screen scheme and the live
// input state that the window (or the autopilot) fills each frame. Outlives scenes, so the
// scheme set in the menu holds in every level. The on-screen brake buttons of the scene count
// as the brake pedal.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/vehicle/VehicleInput.h"

namespace platform {

class BrakeButton;

class VehicleControls final : public EngineSystem {
 public:
  explicit VehicleControls(Engine& /*engine*/) {}

  InputScheme scheme = InputScheme::SteeringWheel;
  VehicleInputState state;
  // A tilt sensor feeds `state.tilt`; without one the steering buttons stand in for it.
  bool tiltSensor = false;

  // Applies a stored controls setting (see InputSchemeFromStored).
  void SetScheme(int stored) { scheme = InputSchemeFromStored(stored); }
  VehicleInput Current() const;

  void Add(BrakeButton& button);
  void Remove(BrakeButton& button);

 private:
  std::vector<Handle<BrakeButton>> brakeButtons_;
};

}  // namespace platform
