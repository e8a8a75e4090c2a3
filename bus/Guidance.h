// Retargeting the bus's guidance line, as stops and wash points do.
#pragma once

#include "platform/core/GameObject.h"

namespace guidance {

// Points the guidance line on RCC_Modifier::Instance's PathObject at `destination`.
void Retarget(platform::GameObject& destination);

}  // namespace guidance
