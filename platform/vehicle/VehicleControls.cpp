#include "platform/vehicle/VehicleControls.h"

#include <algorithm>

#include "platform/vehicle/BrakeButton.h"

namespace platform {

VehicleInput VehicleControls::Current() const {
  VehicleInput in = ResolveInput(state, scheme);
  for (const Handle<BrakeButton>& b : brakeButtons_) {
    if (!b || !b->pressing) continue;
    // A hold by the game stands the bus still; only the player's brake backs it up.
    if (b->heldByPlayer())
      in.brake = 1;
    else
      in.handbrake = true;
  }
  return in;
}

void VehicleControls::Add(BrakeButton& button) {
  brakeButtons_.emplace_back(&button);
}

void VehicleControls::Remove(BrakeButton& button) {
  std::erase_if(brakeButtons_,
                [&](const Handle<BrakeButton>& h) { return !h || h.get() == &button; });
}

}  // namespace platform
