/*
 * Runs one dialogue panel through an animator flag. A new line or the info button starts a
 * coroutine that opens the panel, waits and closes it, and the info button returns two seconds
 * later; the close button cuts the wait short. The panel object stays active after its first
 * showing, so from then on only the flag opens and closes it.
 */
#include "play/DialogueManager.h"

#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"

void DialogueManager::Awake() {
  instance = this;
  if (InfoBtn) InfoBtn->AddListener([this] { InfoBtnClick(); });
  if (closeBtn) closeBtn->AddListener([this] { StopDialog(); });
  if (DialoguePanel) DialoguePanel->SetActive(false);
}

void DialogueManager::ShowDialogue(const std::string& _Dialogue) {
  if (DialoguePanel && !DialoguePanel->activeSelf() && !_Dialogue.empty())
    DialoguePanel->SetActive(true);
  if (dialogueTxt) dialogueTxt->text = _Dialogue;
  ShowDialoguePanel();
}

void DialogueManager::ShowDialoguePanel() {
  if (!DialoguePanel) return;
  // An active panel may still have a routine waiting; left running, its timed close would cut the
  // new showing short.
  if (DialoguePanel->activeSelf())
    StopAllCoroutines();
  else
    DialoguePanel->SetActive(true);
  StartCoroutine(ShowRoutine());
}

void DialogueManager::InfoBtnClick() {
  ShowDialoguePanel();
}

void DialogueManager::StopDialog() {
  StopAllCoroutines();
  SetOpen(false);
  Invoke([this] { ShowInfoBtn(); }, 2.0f);
}

void DialogueManager::ShowInfoBtn() {
  if (InfoBtn) InfoBtn->gameObject().SetActive(true);
}

platform::Routine DialogueManager::ShowRoutine() {
  if (InfoBtn) InfoBtn->gameObject().SetActive(false);
  SetOpen(true);
  co_await platform::WaitForSeconds(StayDuration);
  SetOpen(false);
  Invoke([this] { ShowInfoBtn(); }, 2.0f);
}

void DialogueManager::SetOpen(bool open) {
  if (!DialoguePanel) return;
  if (auto* animation = DialoguePanel->GetComponent<platform::Animator>())
    animation->SetBool("Open", open);
}
