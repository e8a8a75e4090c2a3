/*
 * Replays the queued pointer and key events once a frame, pairing each press with its later moves
 * and release through `held_`. Hits are found against a fresh widget layout on `canvas_`, so the
 * window size has to be set first. The free tap functions skip the queue and click at once,
 * leaving the screen size they were given in the canvas.
 */
#include "platform/window/PointerInput.h"

#include "platform/core/Log.h"
#include "platform/window/AdOverlay.h"

namespace platform {

ui::Button* PointerInput::ButtonAt(Vec2 windowPoint) {
  return platform::ButtonAt(LayOutWidgets(engine_, canvas_), windowPoint);
}

ui::Button* PointerInput::NamedButton(const std::vector<std::string>& objectNames) const {
  for (const std::string& name : objectNames) {
    GameObject* object = engine_.Find(name);
    auto* button = object ? object->GetComponent<ui::Button>() : nullptr;
    // The first object that has a button decides: if that button cannot be clicked, later names
    // are not tried.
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
    // Both points start equal, so a drag begins at zero distance. At scale 1.5, window point (300,
    // 150) becomes (200, 100).
    button->pressPoint = button->dragPoint = canvas_.ToLogical(event.point);
    return;
  }
  auto it = held_.find(event.pointer);
  if (it == held_.end()) return;
  if (event.move) {
    if (it->second) it->second->dragPoint = canvas_.ToLogical(event.point);
    return;
  }
  // The entry is erased before Release runs, so the pointer no longer counts as holding anything
  // by then. The handle is tested because it may have become null since the press.
  Handle<ui::Button> button = it->second;
  held_.erase(it);
  if (button) button->Release();
}

void PointerInput::BeginFrame() {
  // Taking the queue out first means an event queued during dispatch waits for the next frame
  // instead of growing the vector being walked.
  auto events = std::move(queue_);
  queue_.clear();
  for (const Event& event : events) Dispatch(event);
}

}  // namespace platform

namespace platform::ui {

bool TapAt(Engine& engine, Vec2 screenPoint, Vec2 screenSize) {
  auto& pointer = engine.system<PointerInput>();
  pointer.SetWindowSize(screenSize);
  if (AdOverlay::Playing(engine)) return AdOverlay::PointerUp(engine, screenSize, screenPoint);
  Button* button = pointer.ButtonAt(screenPoint);
  if (!button) return false;
  button->Click();
  return true;
}

std::optional<Vec2> CentreOf(Engine& engine, const std::string& path, Vec2 screenSize) {
  GameObject* object = engine.Find(path);
  auto* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) return std::nullopt;
  for (const PlacedWidget& placed : LayOutWidgets(engine, UiCanvas::For(screenSize)))
    if (placed.widget == button)
      return Vec2{placed.rect.x + placed.rect.width / 2, placed.rect.y + placed.rect.height / 2};
  return std::nullopt;
}

bool TapOn(Engine& engine, const std::string& path, Vec2 screenSize) {
  std::optional<Vec2> centre = CentreOf(engine, path, screenSize);
  if (!centre) {
    Log::Warning("No button on screen at " + path);
    return false;
  }
  auto& pointer = engine.system<PointerInput>();
  pointer.SetWindowSize(screenSize);
  Button* button = pointer.ButtonAt(*centre);
  // The centre is hit-tested like a real tap, so a different button in front, or no clickable one,
  // makes the tap fail.
  if (!button || &button->gameObject() != engine.Find(path)) {
    Log::Warning("The button at " + path + " is covered or takes no taps");
    return false;
  }
  button->Click();
  return true;
}

}  // namespace platform::ui
