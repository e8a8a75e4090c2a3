#include "bus/RCC_Modifier.h"

void RCC_Modifier::Doors() {}

void RCC_Modifier::CheckPassengerDestination() {}

void RCC_Modifier::Fuel() {}

void RCC_Modifier::Passengers() {}

void RCC_Modifier::Awake() {}
