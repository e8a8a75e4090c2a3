/*
 * Turns a press and the release after it into one run of the listeners. The audio system's shot
 * count, taken before and after them, shows whether one of them already made a sound.
 */
#include "platform/ui/Button.h"

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::ui {

void Button::Press() {
  if (CanClick()) pressed_ = true;
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  // The button may have been disabled or made non-interactable since the press.
  if (!CanClick()) return;
  auto* audio = engine().findSystem<AudioSystem>();
  const std::uint64_t sounded = audio ? audio->clickPlayerShots() : 0;
  // Read now because a listener may remove this button, after which its members must not be
  // touched.
  const bool click = clicks;
  // Copy: a listener may add listeners or remove this button.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
  if (audio && click && audio->clickPlayerShots() == sounded) audio->PlayClick();
}

void Button::Click() {
  Press();
  Release();
}

bool Tap(Engine& engine, const std::string& path) {
  GameObject* object = engine.Find(path);
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button || !button->CanClick()) {
    Log::Warning("No active button to tap at " + path);
    return false;
  }
  button->Click();
  return true;
}

}  // namespace platform::ui
