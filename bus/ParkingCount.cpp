#include "bus/ParkingCount.h"

namespace parking {

platform::Routine Count(platform::Engine& /*engine*/, float& /*tempTime*/, bool& /*isBusArrived*/,
                        std::function<void()> /*onArrival*/) {
  co_return;
}

void ResetBar() {}
void HideBar() {}

}  // namespace parking
