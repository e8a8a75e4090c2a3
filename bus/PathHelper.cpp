#include "bus/PathHelper.h"

void PathHelper::OnTriggerEnter(platform::Collider& /*other*/) {}
