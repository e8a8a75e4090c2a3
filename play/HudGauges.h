// The driving HUD's live pictures: the speedometer and fuel needles follow the bus, the doors
// button shows whether the doors are open, and the first hint ("Press the pedal to drive")
// moves on once the bus is driving.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/VehicleController.h"

class RCC_Modifier;
class GameManager;

class HudGauges : public platform::Component {
 public:
  platform::Handle<platform::VehicleController> vehicle;
  platform::Handle<RCC_Modifier> hub;
  platform::Handle<platform::ui::Image> speedNeedle, fuelNeedle, doorIcon;
  platform::Handle<platform::ui::Label> speedText;
  platform::Handle<platform::GameObject> pedalHint;  // shown until the bus drives off
  platform::ui::SpriteRef doorClosed, doorOpen;
  float topSpeed = 120;     // km/h at the end of the speedometer's scale
  float drivingSpeed = 10;  // km/h from which the bus counts as driving

  void Update() override;

  // The needle's turn, in degrees clockwise from straight up, for a share of the scale.
  static float NeedleAngle(float share);

 private:
  void ShowGauges(float speed);
};
