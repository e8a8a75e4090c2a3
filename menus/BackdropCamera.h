// The main menu's live backdrop: a camera that swings slowly to and fro behind the bus standing
// at its stop, over the road, so the street's buildings and trees never come between, looking
// just past the bus so it stands beside the menu's middle column.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class BackdropCamera : public platform::Component {
 public:
  platform::Handle<platform::GameObject> target;
  float radius = 20;  // metres from the target
  float height = 6;   // metres above it
  float angle = 202;  // degrees about the target, from its front, at the middle of the swing
  float swing = 16;   // degrees to either side; the road is narrower than a full circle
  float period = 40;  // seconds for a swing there and back
  float aside = 5;    // metres the view looks past the target, to set it off centre

  void Start() override { Place(); }
  void Update() override;

 private:
  void Place();
  double time_ = 0;
};
