// The gameplay screen's small HUD controller: in-level panels, timed warnings, the screen fader,
// the engine button's picture, and light-weight pause, restart, home and next handlers.
#pragma once

#include <string>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class UiController : public platform::Component {
 public:
  using ButtonRef = platform::Handle<platform::ui::Button>;
  using PanelRef = platform::Handle<platform::GameObject>;

  static inline platform::Handle<UiController> instance;

  ButtonRef pauseBtn;
  ButtonRef useButton;
  PanelRef GameOverPanel;
  ButtonRef GOHomeBtn, GORestartBtn;
  PanelRef GameCompletePanel;
  ButtonRef GCHomeBtn, GCRestartBtn, GCNextBtn;
  PanelRef ObjectivePanel;
  ButtonRef OkBtn;
  platform::Handle<platform::ui::Label> ObjectiveString;
  PanelRef RateUSPanel;
  PanelRef GamePausePanel;
  ButtonRef GPHomeBtn, GPRestartBtn, GPResumeBtn;
  platform::Handle<platform::ui::Image> faderScreen;  // its animation plays while shown
  platform::Handle<platform::ui::Label> WarningTxt;
  platform::ui::SpriteRef engineStart, engineOff;
  platform::Handle<platform::ui::Image> enigineOnOffButton;

  // Adds the buttons' listeners; earlier listeners stay.
  void Init();
  void OnUseBtnClick();
  void CheckEngine(bool isRunning);
  void ShowGameOverPanael(bool val);
  void ShowGameCompletePanel();
  void ShowRateUsPanael(bool val);
  void ShowObjectivePanel(const std::string& objTxt);
  void OnObjectiveOkBtnClick();
  void OnHomeBtnClick();
  void OnRestartBtnClick();
  void OnResumeBtnClick();
  void OnNextBtnClick();
  void OnPauseBtnClick();
  void FadeIn();
  void DisableFaderScreen();
  void QuickFadeIn();
  void QuickDisableFaderScreen();
  void ShowWarning(const std::string& warning);
  void HideWarning();

  void Awake() override;

 private:
  platform::Routine ObjectiveTimeDelay();
  platform::Routine Fade(float speed);
  void StartFader(float speed);
};
