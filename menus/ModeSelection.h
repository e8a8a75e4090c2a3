// The mode-selection panel of the main menu: the coin balance, the chosen game mode (stored for
// the level buttons and the gameplay scene), and the way on to level selection.
#pragma once

#include <optional>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class ModeSelection : public platform::Component {
 public:
  platform::Handle<platform::ui::Button> zombieModeBtn, storyModeBtn;
  platform::Handle<platform::ui::Button> modeSelectedBtn;
  platform::Handle<platform::ui::Button> backBtn;
  platform::Handle<platform::ui::Label> cashTxt;
  int currentSelectedMode = 0;
  int modeCount = 2;  // the modes the panel offers, as many as the level catalogue holds
  static inline bool storyMode = false;
  // When set, the chosen mode's card wears `chosenFace` and the other one `otherFace`, so the
  // player sees which mode Select will open.
  std::optional<platform::ui::Color> chosenFace, otherFace;

  void OnModeBtnClicked(int val);
  void OnSelectBtnClick();
  void OnBackBtnClick();
  void UpdateCash();
  void CheckForSelectedMode();
  void ZombieModeSelected(bool) {}
  void StoryModeSelected(bool) {}

  void Start() override;
  void Update() override;

 private:
  void ClickSound();
  void PaintChoice();
};
