// The settings screen for rendering quality, the bus's control scheme and the colour-grading
// effect: applies the stored choices at start and stores every change at once.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/quality/ColorGrading.h"
#include "platform/ui/Image.h"

class GraphicsSettingScript : public platform::Component {
 public:
  platform::Handle<platform::GameObject> SettingsScreen;
  std::vector<platform::Handle<platform::GameObject>> ControlsButtons;  // by stored scheme
  std::vector<platform::Handle<platform::GameObject>> QualityButtons;   // by quality level
  platform::Handle<platform::ui::Image> CameraEffectButton;  // first child carries the label
  platform::ui::SpriteRef normal, highlighted;
  platform::Handle<platform::ColorGrading> camEffect;  // optional

  void SetQuality(int index);
  void SetControllsType(int index);
  void PostProcessing();
  void GameSettings(bool value);

  void Start() override;

 private:
  void ShowCameraEffect(bool on);
  void ClickSound() const;
};
