#include "bus/WaterSplashing.h"

void WaterSplashing::Awake() {}

void WaterSplashing::OnEnable() {}

void WaterSplashing::Mirror() {}
