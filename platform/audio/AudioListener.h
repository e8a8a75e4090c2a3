// The ears of the world: placed sounds are heard from this object's position and facing. The
// last one enabled hears; with none, placed sounds play as if beside the player.
#pragma once

#include "platform/core/Component.h"

namespace platform {

class AudioListener : public Component {
 public:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }
};

}  // namespace platform
