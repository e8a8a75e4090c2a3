// Slides one door leaf between shut and open as its vehicle's door animation flag says: first
// out from the side, then along it, taking `duration` seconds each way.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace platform {
class Animator;
}

namespace art {

class DoorSlide : public platform::Component {
 public:
  platform::Handle<platform::Animator> animator;
  std::string parameter = "DoorOpen";
  platform::Vec3 closed;  // leaf position when shut, in the parent's frame
  platform::Vec3 open;    // and fully open
  float duration = 1.5f;

  // 0 shut .. 1 open.
  float openness() const { return openness_; }
  void Awake() override;
  void Update() override;

 private:
  float openness_ = 0;
  bool placed_ = false;
};

}  // namespace art
