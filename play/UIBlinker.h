// Makes a HUD image pulse by moving its opacity between a lower bound and full opacity.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class UIBlinker : public platform::Component {
 public:
  float minAlpha = 0.4f;
  float repeating_Delay = 0.17f;  // seconds of scaled time before each opacity step lands
  float currentAlpha = 0;
  platform::ui::Color _color;
  bool fadeIn = false;

  void Start() override;
  void Update() override;

 private:
  platform::Routine OpacityStep(float amount);

  platform::Handle<platform::ui::Image> _imge;
};
