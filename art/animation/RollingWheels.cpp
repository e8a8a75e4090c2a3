/*
 * Adds up the distance covered along the heading between late updates as one roll angle that all
 * the wheels share.
 */
#include "art/animation/RollingWheels.h"

#include <cmath>

namespace art {

void RollingWheels::Awake() {
  TickOnlyIfSeen();
}

void RollingWheels::LateUpdate() {
  const platform::Transform& t = transform();
  const platform::Vec3 at = t.position();
  // The first pass has no earlier position to measure from, so it adds no roll.
  if (placed_) {
    const float moved = platform::Dot(at - last_, t.forward());
    rolled_ = std::fmod(rolled_ + moved / radius * platform::kRadToDeg, 360.0f);
  }
  placed_ = true;
  last_ = at;
  for (const auto& wheel : wheels)
    if (wheel) wheel->transform().SetLocalRotation(platform::Quat::Euler(rolled_, 0, 0));
}

}  // namespace art
