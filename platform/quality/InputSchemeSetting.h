// The vehicle controller's touch-control scheme, held by the platform so that a settings screen
// can set it before any vehicle exists; the vehicle controller reads it when it drives.
#pragma once

#include "platform/core/Engine.h"

namespace platform {

enum class InputScheme { SteeringWheel, TouchButtons, Tilt };

class InputSchemeSetting final : public EngineSystem {
 public:
  explicit InputSchemeSetting(Engine& /*engine*/) {}

  InputScheme scheme() const { return scheme_; }
  void SetScheme(InputScheme scheme) { scheme_ = scheme; }

 private:
  InputScheme scheme_ = InputScheme::SteeringWheel;
};

}  // namespace platform
