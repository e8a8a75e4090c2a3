// The main menu's live backdrop: a camera that circles slowly round the bus standing in the
// city, looking just past it so the bus stands beside the menu's middle column.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BackdropCamera : public platform::Component {
 public:
  platform::Handle<platform::GameObject> target;
  float radius = 24;  // metres from the target
  float height = 6;   // metres above it
  float degreesPerSecond = 6;
  float angle = 210;  // degrees about the target, from its front
  float aside = 5;    // metres the view looks past the target, to set it off centre

  void Start() override { Place(); }
  void Update() override;

 private:
  void Place();
};
