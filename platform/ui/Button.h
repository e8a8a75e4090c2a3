// A button: press listeners run in the order they were added when a press is released over it,
// while it is interactable and active. A tap clicks audibly unless its listeners made a button
// sound of their own; a control that is held (a pedal, the horn) does not click.
#pragma once

#include <functional>
#include <vector>

#include "platform/ui/Widget.h"

namespace platform {
class Engine;
}

namespace platform::ui {

class Button : public Widget {
 public:
  bool interactable = true;
  bool clicks = true;

  void AddListener(std::function<void()> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t listenerCount() const { return listeners_.size(); }

  // Pointer or finger goes down on the button.
  void Press();
  // Pointer or finger is lifted; a release after a press on the button clicks it.
  void Release();
  // Press and release at once: what a tap does.
  void Click();
  bool pressed() const { return pressed_; }
  // Where the finger holding the button went down and where it is now, in widget pixels; a
  // steering wheel turns with the drag.
  Vec2 pressPoint, dragPoint;
  bool CanClick() const { return interactable && isActiveAndEnabled(); }

  void OnDisable() override { pressed_ = false; }

 private:
  std::vector<std::function<void()>> listeners_;
  bool pressed_ = false;
};

// Taps the button on the object at `path`; false (and a warning) when there is no active,
// interactable button there. Tests and autoplay drive the game through this.
bool Tap(Engine& engine, const std::string& path);

}  // namespace platform::ui
