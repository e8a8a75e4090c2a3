// A turntable: spins its object about the world's vertical axis with the physics clock.
#pragma once

#include "platform/core/Component.h"

class ItemRotationScript : public platform::Component {
 public:
  int speed = 50;  // degrees per second

  void FixedUpdate() override;
};
