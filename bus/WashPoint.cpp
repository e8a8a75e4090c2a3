#include "bus/WashPoint.h"

void WashPoint::PayServiceCharges() {}

void WashPoint::WashAlert() {}

void WashPoint::CheckBusParked() {}

void WashPoint::Awake() {}

void WashPoint::OnTriggerEnter(platform::Collider& /*other*/) {}

void WashPoint::OnTriggerStay(platform::Collider& /*other*/) {}

void WashPoint::OnTriggerExit(platform::Collider& /*other*/) {}

void WashPoint::SetWashEffects(bool /*on*/) {}

platform::Routine WashPoint::RetireWait() {
  co_return;
}
