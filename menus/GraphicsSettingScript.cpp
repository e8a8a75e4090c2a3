/*
 * Each setter applies a choice to the engine, stores it and repaints its row of buttons, so Start
 * can restore the saved choices by calling the same setters. The camera effect is split in two:
 * ShowCameraEffect only displays a state, and PostProcessing flips and stores it.
 */
#include "menus/GraphicsSettingScript.h"

#include "platform/core/Engine.h"
#include "platform/quality/QualitySettings.h"
#include "platform/ui/Label.h"
#include "platform/vehicle/VehicleControls.h"
#include "services/AdmobNativeBanner.h"
#include "services/AdsManager.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

namespace {

// Puts the highlighted sprite on the button at index and the normal one on the rest. Empty entries
// are skipped but keep their place, since positions stand for stored values; an index outside the
// row highlights none.
void Highlight(const std::vector<platform::Handle<platform::GameObject>>& row, int index,
               const platform::ui::SpriteRef& normal, const platform::ui::SpriteRef& highlighted) {
  for (std::size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    if (auto* image = row[i]->GetComponent<platform::ui::Image>())
      image->overrideSprite = static_cast<int>(i) == index ? highlighted : normal;
  }
}

}  // namespace

void GraphicsSettingScript::Start() {
  SetQuality(GameConfiguration::GetIntegerKeyValue(GameConfiguration::QualitylevelKey));
  // The vehicle controls' settings live in the platform for the whole run, so they are always
  // there to take the stored scheme.
  SetControllsType(GameConfiguration::GetIntegerKeyValue(GameConfiguration::ControlsKey));
  // Goes through ShowCameraEffect, not PostProcessing, which would flip the saved choice at every
  // start. A value other than 0 or 1 leaves the effect as the scene has it.
  const int effect = GameConfiguration::GetIntegerKeyValue(GameConfiguration::CameraEffectKey);
  if (effect == 1) ShowCameraEffect(true);
  if (effect == 0) ShowCameraEffect(false);
}

void GraphicsSettingScript::ClickSound() const {
  if (SoundsController::Instance) SoundsController::Instance->ButtonSound();
}

void GraphicsSettingScript::SetQuality(int index) {
  engine().system<platform::QualitySettings>().SetQualityLevel(index);
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::QualitylevelKey, index);
  Highlight(QualityButtons, index, normal, highlighted);
  ClickSound();
}

void GraphicsSettingScript::SetControllsType(int index) {
  engine().system<platform::VehicleControls>().SetScheme(index);
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::ControlsKey, index);
  Highlight(ControlsButtons, index, normal, highlighted);
  ClickSound();
}

void GraphicsSettingScript::ShowCameraEffect(bool on) {
  // The effect is optional, and the button is updated whether or not there is one.
  if (camEffect) camEffect->SetEnabled(on);
  if (!CameraEffectButton) return;
  CameraEffectButton->overrideSprite = on ? highlighted : normal;
  platform::GameObject* labelObject = CameraEffectButton->gameObject().child(0);
  if (auto* label = labelObject ? labelObject->GetComponent<platform::ui::Label>() : nullptr)
    label->text = on ? "ON" : "OFF";
}

void GraphicsSettingScript::PostProcessing() {
  // Any stored value but 0 counts as on, so a press with 1 stored turns the effect off and saves
  // 0.
  const bool wasOn = GameConfiguration::GetIntegerKeyValue(GameConfiguration::CameraEffectKey) != 0;
  ShowCameraEffect(!wasOn);
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::CameraEffectKey, wasOn ? 0 : 1);
  ClickSound();
}

void GraphicsSettingScript::GameSettings(bool value) {
  if (SettingsScreen) SettingsScreen->SetActive(value);
  if (SoundsController::Instance) SoundsController::Instance->SpecialButtonSound();
  if (!AdsManager::Instance) return;
  AdsManager& ads = *AdsManager::Instance;
  // Opening swaps the small banner for the big one; closing only takes the big one away.
  if (value) {
    if (ads.BigBanner) ads.BigBanner->ShowBanner();
    if (ads.SmallBanner) ads.SmallBanner->HideBanner();
  } else if (ads.BigBanner) {
    ads.BigBanner->HideBanner();
  }
}
