// Plays the part of a simple authored open/close animation: its target is shown while the
// animator on this object holds the named bool parameter true, and hidden otherwise.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {

class FlagPresenter : public Component {
 public:
  std::string parameter = "Open";
  Handle<GameObject> target;

  void LateUpdate() override;
};

}  // namespace platform
