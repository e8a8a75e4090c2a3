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

ui::Button* PointerInput::NamedButton(const std::vector<std::string>& objectNames) const {
  for (const std::string& name : objectNames) {
    GameObject* object = engine_.Find(name);
    auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
    if (button) return button->CanClick() ? button : nullptr;
  }
  return nullptr;
}

void PointerInput::Dispatch(const Event& event) {
  // A full-screen ad covers the game: the game sees neither the press nor the release.
  if (event.pointer != kKey && AdOverlay::Playing(engine_)) {
    if (!event.down) AdOverlay::PointerUp(engine_, canvas_.window, event.point);
    return;
  }
  if (event.down) {
    ui::Button* button =
        event.pointer == kKey ? NamedButton(event.objectNames) : ButtonAt(event.point);
    if (!button) return;
    held_[event.pointer] = button;
    button->Press();
    return;
  }
  auto it = held_.find(event.pointer);
  if (it == held_.end()) return;
  Handle<ui::Button> button = it->second;
  held_.erase(it);
  if (button) button->Release();
}

void PointerInput::BeginFrame() {
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& event : events) Dispatch(event);
}

}  // namespace platform
