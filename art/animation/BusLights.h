// The bus's signal lamps: brake lights while the brake is pressed or the bus stands, and the
// indicators blinking on the side it steers to, or both (hazards) while its doors are open.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Material.h"

namespace platform {
class Animator;
class VehicleController;
}  // namespace platform

namespace art {

class BusLights : public platform::Component {
 public:
  platform::Handle<platform::VehicleController> vehicle;
  platform::Handle<platform::Animator> animator;  // its "DoorOpen" flag turns the hazards on
  platform::MaterialRef brake, left, right;

  void Awake() override;
  void Update() override;

 private:
  float blink_ = 0;
};

}  // namespace art
