#include "bus/PassengerAI.h"

void PassengerAI::CheckDestinationPoint() {}

void PassengerAI::Awake() {}

void PassengerAI::OnEnable() {}

void PassengerAI::FixedUpdate() {}

void PassengerAI::OnTriggerEnter(platform::Collider& /*other*/) {}
