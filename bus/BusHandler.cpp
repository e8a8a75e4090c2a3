#include "bus/BusHandler.h"

void BusHandler::FuelRefil() {}

void BusHandler::NoFuelRefil() {}

void BusHandler::PurchacseCoins() {}

void BusHandler::PurchaseCoinsVideoComplete() {}

void BusHandler::HornOn() {}

void BusHandler::HornOff() {}

void BusHandler::Awake() {}

void BusHandler::Update() {}

void BusHandler::OnTriggerEnter(platform::Collider& /*other*/) {}

void BusHandler::OnTriggerExit(platform::Collider& /*other*/) {}

void BusHandler::OnCollisionEnter(const platform::Collision& /*contact*/) {}
