/*
 * Turns its object on physics ticks, about its own axes or the world's.
 */
#include "bus/AutoRotate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void AutoRotate::FixedUpdate() {
  platform::Vec3 euler = Axis * (speed * engine().time().unscaledDeltaTime);
  auto& t = transform();
  switch (_RotSpace) {
    case RotationalSpace::Self:
      t.Rotate(euler);
      break;
    // Multiplying from the left applies the turn in world axes.
    case RotationalSpace::World:
      t.SetRotation(platform::Quat::Euler(euler) * t.rotation());
      break;
  }
}
