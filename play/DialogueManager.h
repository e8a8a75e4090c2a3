// Shows a line of dialogue in a panel that opens, stays a while and closes, then offers an info
// button that opens the last line again.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"

class DialogueManager : public platform::Component {
 public:
  static inline platform::Handle<DialogueManager> instance;

  platform::Handle<platform::ui::Label> dialogueTxt;
  // Opens while its animation flag "Open" is true and closes when it is false.
  platform::Handle<platform::GameObject> DialoguePanel;
  platform::Handle<platform::ui::Button> InfoBtn;  // hidden while the panel is open
  platform::Handle<platform::ui::Button> closeBtn;
  float StayDuration = 0;  // seconds of scaled time the panel stays open

  void ShowDialogue(const std::string& _Dialogue);
  void ShowDialoguePanel();
  void InfoBtnClick();
  void StopDialog();
  void ShowInfoBtn();

  void Awake() override;

 private:
  platform::Routine ShowRoutine();
  void SetOpen(bool open);
};
