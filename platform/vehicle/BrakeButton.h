// The on-screen brake pedal. `pressing` is true while a finger holds it; it follows the
// button on the same object when there is one, or Press and Release when driven directly.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class BrakeButton : public Component {
 public:
  bool pressing = false;

  void Press() { pressing = true; }
  void Release() { pressing = false; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
};

}  // namespace platform
