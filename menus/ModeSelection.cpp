#include "menus/ModeSelection.h"

#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "state/GameConfiguration.h"

void ModeSelection::Start() {
  if (backBtn) backBtn->AddListener([this] { OnBackBtnClick(); });
  currentSelectedMode = GameConfiguration::GetIntegerKeyValue(GameConfiguration::SelectedModeKey);
  CheckForSelectedMode();
}

void ModeSelection::Update() {
  UpdateCash();
}

void ModeSelection::ClickSound() {
  if (MainMenuController::instance) MainMenuController::instance->OnButtonClickSound();
}

void ModeSelection::OnModeBtnClicked(int val) {
  currentSelectedMode = val;
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::SelectedModeKey, val);
  CheckForSelectedMode();
  // The lock pictures must follow the mode the player just chose.
  if (MainMenuController::instance) MainMenuController::instance->CheckLevelUnlocked();
  ClickSound();
}

void ModeSelection::OnSelectBtnClick() {
  // Every mode of the catalogue has its levels, the city as much as the story.
  const bool offered = currentSelectedMode >= 0 && currentSelectedMode < modeCount;
  if (offered && MainMenuController::instance)
    MainMenuController::instance->ShowLevelSelection(true);
  ClickSound();
}

void ModeSelection::OnBackBtnClick() {
  gameObject().SetActive(false);
  ClickSound();
}

void ModeSelection::UpdateCash() {
  if (cashTxt)
    cashTxt->text =
        platform::ToText(GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey));
}

void ModeSelection::CheckForSelectedMode() {
  if (currentSelectedMode == 0) storyMode = false;
  if (currentSelectedMode == 1) storyMode = true;
}
