/*
 * Turns the object by a small step on each physics tick.
 */
#include "bus/ItemRotationScript.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

void ItemRotationScript::FixedUpdate() {
  float degrees = static_cast<float>(speed) * engine().time().fixedDeltaTime;
  // Multiplying on the left turns about the world's axis, even when the object is tilted.
  transform().SetRotation(platform::Quat::AngleAxis(degrees, {0, 1, 0}) * transform().rotation());
}
