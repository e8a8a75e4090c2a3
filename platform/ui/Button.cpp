#include "platform/ui/Button.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace platform::ui {

void Button::Press() {
  if (CanClick()) pressed_ = true;
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  if (!CanClick()) return;
  // Copy: a listener may add listeners or remove this button.
  auto listeners = listeners_;
  for (auto& listener : listeners) listener();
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
