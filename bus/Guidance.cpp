/*
 * Hands a new destination to the line component on the bus's PathObject; without a bus, a
 * PathObject or that component, nothing happens.
 */
#include "bus/Guidance.h"

#include "bus/NaveMeshLineRendererPath.h"
#include "bus/RCC_Modifier.h"

namespace guidance {

void Retarget(platform::GameObject& destination) {
  auto& bus = RCC_Modifier::Instance;
  if (!bus || !bus->PathObject) return;
  if (auto* line = bus->PathObject->GetComponent<NaveMeshLineRendererPath>())
    line->ResetDestination(destination);
}

}  // namespace guidance
