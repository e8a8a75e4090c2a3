/*
 * Lifts the model above its parent by the gap between the drawn ground and the parent's own
 * height.
 */
#include "art/animation/StandOnGround.h"

#include <algorithm>

#include "platform/core/GameObject.h"

namespace art {

void StandOnGround::Awake() {
  TickOnlyIfSeen();
}

void StandOnGround::LateUpdate() {
  const platform::GameObject* walker = gameObject().parent();
  if (!groundAt || !walker) return;
  const platform::Vec3 feet = walker->transform().position();
  // Ground below the feet gives 0, so the model is never sunk.
  const float lift = std::max(0.0f, groundAt(feet.x, feet.z) - feet.y);
  transform().SetLocalPosition({0, lift, 0});
}

}  // namespace art
