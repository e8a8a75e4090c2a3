/*
 * Shows and hides the in-level panels and drives the game's time scale along with them. Init
 * connects the buttons to the handlers, and other code calls the Show and Fade methods directly.
 * Handlers that freeze or slow the game are paired with ones that put the scale back to 1. Widget
 * handles are tested before use, so a scene may leave some of them unset.
 */
#include "play/UiController.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace {

void Wire(const UiController::ButtonRef& button, std::function<void()> listener) {
  if (button) button->AddListener(std::move(listener));
}

void Show(const platform::Handle<platform::GameObject>& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

}  // namespace

void UiController::Awake() {
  instance = this;
  if (enigineOnOffButton) enigineOnOffButton->sprite = engineOff;
}

void UiController::Init() {
  Wire(pauseBtn, [this] { OnPauseBtnClick(); });
  Wire(useButton, [this] { OnUseBtnClick(); });
  for (const ButtonRef& home : {GCHomeBtn, GOHomeBtn, GPHomeBtn})
    Wire(home, [this] { OnHomeBtnClick(); });
  for (const ButtonRef& restart : {GCRestartBtn, GORestartBtn, GPRestartBtn})
    Wire(restart, [this] { OnRestartBtnClick(); });
  Wire(OkBtn, [this] { OnObjectiveOkBtnClick(); });
  Wire(GCNextBtn, [this] { OnNextBtnClick(); });
  Wire(GPResumeBtn, [this] { OnResumeBtnClick(); });
}

void UiController::OnUseBtnClick() {
  if (useButton) useButton->gameObject().SetActive(false);
}

void UiController::CheckEngine(bool isRunning) {
  if (enigineOnOffButton) enigineOnOffButton->sprite = isRunning ? engineStart : engineOff;
  platform::Log::Info(std::string("Engine : ") + (isRunning ? "True" : "False"));
}

void UiController::ShowGameOverPanael(bool val) {
  Show(GameOverPanel, val);
}

void UiController::ShowGameCompletePanel() {
  Show(GameCompletePanel, true);
}

void UiController::ShowRateUsPanael(bool val) {
  Show(RateUSPanel, val);
}

void UiController::ShowObjectivePanel(const std::string& objTxt) {
  if (ObjectiveString) ObjectiveString->text = objTxt;
  // OK stays dead until ObjectiveTimeDelay has frozen the game. A click before that would set the
  // time scale to 1, and the coroutine would then freeze the game with the panel already closed.
  if (OkBtn) OkBtn->interactable = false;
  Show(ObjectivePanel, true);
  StartCoroutine(ObjectiveTimeDelay());
}

platform::Routine UiController::ObjectiveTimeDelay() {
  // The wait has to come before the freeze, since it runs on scaled time and would not end at a
  // scale of 0.
  co_await platform::WaitForSeconds(1.1f);
  engine().time().timeScale = 0;
  if (faderScreen) faderScreen->gameObject().SetActive(false);
  if (OkBtn) OkBtn->interactable = true;
}

void UiController::OnObjectiveOkBtnClick() {
  Show(ObjectivePanel, false);
  engine().time().timeScale = 1;
}

void UiController::OnHomeBtnClick() {
  // The time scale belongs to the engine, not the scene, so it is restored before the load;
  // otherwise the menu could start slowed or frozen.
  engine().time().timeScale = 1;
  engine().LoadScene("MainMenu");
}

void UiController::OnRestartBtnClick() {
  engine().time().timeScale = 1;
  engine().LoadScene(engine().activeScene().name());
}

void UiController::OnResumeBtnClick() {
  Show(GamePausePanel, false);
  engine().time().timeScale = 1;
}

void UiController::OnNextBtnClick() {
  engine().LoadScene(engine().activeScene().name());
}

void UiController::OnPauseBtnClick() {
  // Time crawls at a hundredth of its speed instead of stopping, so scaled waits still move on,
  // very slowly.
  engine().time().timeScale = 0.01f;
  Show(GamePausePanel, true);
}

void UiController::FadeIn() {
  StartFader(1);
  Invoke([this] { DisableFaderScreen(); }, 2.0f);
}

void UiController::DisableFaderScreen() {
  if (faderScreen) faderScreen->gameObject().SetActive(false);
}

void UiController::QuickFadeIn() {
  StartFader(2);
  Invoke([this] { QuickDisableFaderScreen(); }, 1.0f);
}

void UiController::QuickDisableFaderScreen() {
  if (faderScreen) faderScreen->gameObject().SetActive(false);
}

void UiController::ShowWarning(const std::string& warning) {
  if (!WarningTxt) return;
  WarningTxt->text = warning;
  WarningTxt->gameObject().SetActive(true);
  Invoke([this] { HideWarning(); }, 3.0f);
}

void UiController::HideWarning() {
  if (WarningTxt) WarningTxt->gameObject().SetActive(false);
}

void UiController::StartFader(float speed) {
  if (!faderScreen) return;
  if (auto* animation = faderScreen->gameObject().GetComponent<platform::Animator>())
    animation->speed = speed;
  // The fader must be active before Fade starts, because its loop ends as soon as it finds the
  // object inactive.
  faderScreen->gameObject().SetActive(true);
  StartCoroutine(Fade(speed));
}

// The screen comes up out of black: the fader clears over the time it is shown.
platform::Routine UiController::Fade(float speed) {
  // Speed 1 gives 2 seconds and speed 2 gives 1, matching the delays in FadeIn and QuickFadeIn.
  // Change these together.
  const float shown = 2 / speed;  // seconds, as the delayed hides have it
  for (float t = 0; faderScreen && faderScreen->gameObject().activeSelf() && t < shown;
       t += engine().time().deltaTime) {
    faderScreen->color.a = 1 - t / shown;
    co_await platform::NextFrame();
  }
}
