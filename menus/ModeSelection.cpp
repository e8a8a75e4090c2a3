/*
 * Keeps the chosen mode in step between `currentSelectedMode`, the stored key, the static
 * `storyMode` flag and the card colours. Start loads the stored mode and a card tap stores a new
 * one; both then update the flag and repaint. The level screen itself belongs to
 * MainMenuController. The balance is read again from the store each frame, so a payout made
 * elsewhere shows up without a call.
 */
#include "menus/ModeSelection.h"

#include "menus/MainMenuController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Text.h"
#include "platform/ui/Image.h"
#include "state/GameConfiguration.h"

void ModeSelection::Start() {
  if (backBtn) backBtn->AddListener([this] { OnBackBtnClick(); });
  currentSelectedMode = GameConfiguration::GetIntegerKeyValue(GameConfiguration::SelectedModeKey);
  CheckForSelectedMode();
  PaintChoice();
}

void ModeSelection::PaintChoice() {
  // Both colours must be set; with either missing the cards keep their own.
  if (!chosenFace || !otherFace) return;
  // The position in this array is the mode number, as in CheckForSelectedMode: 0 is zombie, 1 is
  // story.
  const platform::Handle<platform::ui::Button>* cards[] = {&zombieModeBtn, &storyModeBtn};
  for (int mode = 0; mode < 2; ++mode) {
    const auto& card = *cards[mode];
    if (auto* face = card ? card->gameObject().GetComponent<platform::ui::Image>() : nullptr)
      face->color = mode == currentSelectedMode ? *chosenFace : *otherFace;
  }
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
  PaintChoice();
  // The lock pictures must follow the mode the player just chose.
  if (MainMenuController::instance) MainMenuController::instance->CheckLevelUnlocked();
  ClickSound();
}

void ModeSelection::OnSelectBtnClick() {
  // Every mode of the catalogue has its levels, the city as much as the story.
  const bool offered = currentSelectedMode >= 0 && currentSelectedMode < modeCount;
  // With modeCount at 2, modes 0 and 1 pass; a stored -1 opens nothing, though the click still
  // sounds.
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
