// Marks a banner screen in the scene data; it has no behaviour of its own.
#pragma once

#include "platform/core/Component.h"

class ScreenBanner : public platform::Component {
 public:
  void OnEnable() override {}
  void OnDisable() override {}
};
