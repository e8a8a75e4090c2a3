#include "menus/Spinner/AutoRotate.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace Spinner {

void AutoRotate::FixedUpdate() {
  // The angle comes from the frame's unscaled time, though the ticks stop with the time scale.
  const platform::Vec3 step = Axis * (speed * engine().time().unscaledDeltaTime);
  platform::Transform& t = transform();
  switch (_RotSpace) {
    case RotationalSpace::Self:
      t.Rotate(step);
      break;
    case RotationalSpace::World:
      t.SetRotation(platform::Quat::Euler(step) * t.rotation());
      break;
  }
}

}  // namespace Spinner
