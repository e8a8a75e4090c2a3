#include "bus/BusStopTrigger.h"

void BusStopTrigger::CheckBusParked() {}

void BusStopTrigger::ResetDestination() {}

void BusStopTrigger::Start() {}

void BusStopTrigger::OnTriggerEnter(platform::Collider& /*other*/) {}

void BusStopTrigger::OnTriggerStay(platform::Collider& /*other*/) {}

void BusStopTrigger::OnTriggerExit(platform::Collider& /*other*/) {}
