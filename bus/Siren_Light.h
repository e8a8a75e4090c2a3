// Alternating siren lights on police cars and ambulances: exactly one of the two lights is on,
// swapping every `speed` seconds.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class Siren_Light : public platform::Component {
 public:
  float speed = 0.5f;  // seconds between switches; must be above 0
  platform::Handle<platform::GameObject> Light1;
  platform::Handle<platform::GameObject> Light2;

  void LightOn();

  void Awake() override;

 private:
  bool IsRed = false;
};
