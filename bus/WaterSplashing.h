// A small water effect at wash points: a splash sprite that keeps mirroring itself, with a tub
// of water shown alongside.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace platform {
class SpriteRenderer;
}

class WaterSplashing : public platform::Component {
 public:
  platform::Handle<platform::GameObject> TubWater;  // optional

  void Awake() override;
  void OnEnable() override;

 private:
  void Mirror();
  platform::Handle<platform::SpriteRenderer> splash_;
};
