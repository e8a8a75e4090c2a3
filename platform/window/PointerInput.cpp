#include "platform/window/PointerInput.h"

#include "platform/ui/Image.h"
#include "platform/window/AdOverlay.h"

namespace platform {

ui::Button* PointerInput::ButtonAt(Vec2 windowPoint) {
  auto placed = LayOutWidgets(engine_, canvas_);
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    if (!it->rect.Contains(windowPoint)) continue;
    // A caption passes the touch to its button; text alone covers nothing.
    auto* button = it->widget->gameObject().GetComponentInParent<ui::Button>();
    if (button) return button->CanClick() ? button : nullptr;
    if (dynamic_cast<ui::Image*>(it->widget)) return nullptr;
  }
  return nullptr;
}

void PointerInput::HandlePointer(const Event& event) {
  // A full-screen ad covers the game: the game sees neither the press nor the release.
  if (AdOverlay::Playing(engine_)) {
    if (!event.down) AdOverlay::PointerUp(engine_, canvas_.window, event.point);
    return;
  }
  if (event.down) {
    pressed_ = ButtonAt(event.point);
    if (pressed_) pressed_->Press();
    return;
  }
  if (!pressed_) return;
  Handle<ui::Button> button = pressed_;
  pressed_.reset();
  button->Release();
}

void PointerInput::HandleKey(const Event& event) {
  if (event.down) {
    GameObject* object = engine_.Find(event.objectName);
    auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
    keyPressed_ = button && button->CanClick() ? button : nullptr;
    if (keyPressed_) keyPressed_->Press();
    return;
  }
  if (!keyPressed_) return;
  Handle<ui::Button> button = keyPressed_;
  keyPressed_.reset();
  button->Release();
}

void PointerInput::BeginFrame() {
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& event : events) {
    if (event.objectName.empty())
      HandlePointer(event);
    else
      HandleKey(event);
  }
}

}  // namespace platform
