// The on-screen brake pedal. `pressing` is true while a finger holds it; it follows the
// button on the same object when there is one, or Press and Release when driven directly.
// The game may also set `pressing` itself (the level controller holds the brake once a level
// is over): such a hold brakes the bus but never selects reverse.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class BrakeButton : public Component {
 public:
  bool pressing = false;

  void Press() { pressing = fingerDown_ = true; }
  void Release() { pressing = fingerDown_ = false; }
  // A finger, not the game, holds the pedal.
  bool heldByPlayer() const { return pressing && fingerDown_; }

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;

 private:
  bool fingerDown_ = false;
};

}  // namespace platform
