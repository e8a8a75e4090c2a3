#include "bus/ItemTrigger.h"

void ItemTrigger::DeActivate(platform::GameObject& /*obj*/) {}

void ItemTrigger::DestroyObject(platform::GameObject& /*obj*/) {}

void ItemTrigger::SetTargetTag(const std::string& /*tag*/) {}

void ItemTrigger::OnTriggerEnter(platform::Collider& /*other*/) {}

void ItemTrigger::OnTriggerStay(platform::Collider& /*other*/) {}

void ItemTrigger::OnTriggerExit(platform::Collider& /*other*/) {}
