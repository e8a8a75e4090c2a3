#include "bus/ParkingCount.h"

#include "platform/core/GameObject.h"
#include "play/GameManager.h"

namespace parking {
namespace {

platform::ui::Image* Bar() {
  return GameManager::instance ? GameManager::instance->ParkingBar.get() : nullptr;
}

}  // namespace

platform::Routine Count(platform::Engine& engine, float& tempTime, bool& isBusArrived,
                        std::function<void()> onArrival, std::function<bool()> grows) {
  if (auto* bar = Bar()) bar->gameObject().SetActive(true);
  for (;;) {
    auto* bar = Bar();
    if ((bar && bar->fillAmount() > 1) || isBusArrived) co_return;
    const float dt = engine.time().deltaTime;
    if (!grows || grows()) tempTime += dt;
    co_await platform::WaitForSeconds(dt);
    if ((bar = Bar())) bar->SetFillAmount(tempTime / kFull);
    // Only the count that completes the parking arrives: the others still waiting out their
    // frame would otherwise raise the offer again after the player has paid.
    if (tempTime >= kFull && !isBusArrived) {
      isBusArrived = true;
      if (onArrival) onArrival();
    }
  }
}

void ResetBar() {
  if (auto* bar = Bar()) bar->SetFillAmount(0);
}

void HideBar() {
  if (auto* bar = Bar()) bar->gameObject().SetActive(false);
}

}  // namespace parking
