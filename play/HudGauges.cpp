#include "play/HudGauges.h"

#include <algorithm>
#include <cmath>

#include "bus/RCC_Modifier.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "play/GameManager.h"

namespace {

// Widgets turn with their object about the screen's axis; positive z turns them anticlockwise.
void TurnClockwise(platform::Handle<platform::ui::Image>& image, float degrees) {
  if (image) image->transform().SetRotation(platform::Quat::Euler(0, 0, -degrees));
}

}  // namespace

void HudGauges::ShowGauges(float speed) {
  TurnClockwise(speedNeedle, NeedleAngle(speed / topSpeed));
  const float capacity = std::max(vehicle->fuelTankCapacity, 1.0f);
  TurnClockwise(fuelNeedle, NeedleAngle(vehicle->fuelTank / capacity));
  if (speedText) speedText->text = platform::ToText(static_cast<int>(std::lround(speed)));
  if (doorIcon && hub) doorIcon->sprite = hub->DoorOpened ? doorOpen : doorClosed;
}

float HudGauges::NeedleAngle(float share) {
  return -120 + 240 * std::clamp(share, 0.0f, 1.0f);
}

void HudGauges::Update() {
  if (!vehicle) return;
  const float speed = vehicle->speed();
  if (engine().seen()) ShowGauges(speed);
  // The hint's moving on is the game's: it runs whether or not anyone sees the HUD. Only a bus
  // driven counts: the bus settling onto the road at the start already reads 10 km/h.
  const bool driven = vehicle->input().throttle > 0 && speed >= drivingSpeed;
  if (pedalHint && pedalHint->activeSelf() && driven && GameManager::instance)
    GameManager::instance->UserGuidence();
}
