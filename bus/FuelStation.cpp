#include "bus/FuelStation.h"

void FuelStation::PayServiceCharges() {}

void FuelStation::CheckBusParked() {}

void FuelStation::OnTriggerEnter(platform::Collider& /*other*/) {}

void FuelStation::OnTriggerStay(platform::Collider& /*other*/) {}

void FuelStation::OnTriggerExit(platform::Collider& /*other*/) {}
