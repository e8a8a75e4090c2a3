// Mouse, touch and bound keys on the on-screen widgets: a pointer going down presses the
// topmost button under it and going up releases that button, which clicks it; a bound key does
// the same to the button of an object by name. Events queue up between frames and are handled
// in the frame's input phase, in the order they came.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/window/UiLayout.h"

namespace platform {

class PointerInput final : public EngineSystem {
 public:
  explicit PointerInput(Engine& engine) : engine_(engine) {}

  void SetWindowSize(Vec2 pixels) { canvas_ = UiCanvas::For(pixels); }
  const UiCanvas& canvas() const { return canvas_; }

  void PointerDown(Vec2 windowPoint) { queue_.push_back({windowPoint, true, {}}); }
  void PointerUp(Vec2 windowPoint) { queue_.push_back({windowPoint, false, {}}); }
  // A key bound to the button on the first object named `objectName`.
  void ButtonKey(std::string objectName, bool down) {
    queue_.push_back({{}, down, std::move(objectName)});
  }

  // The topmost button at `windowPoint` that can be clicked, or null when there is none or a
  // picture or a disabled button covers the point.
  ui::Button* ButtonAt(Vec2 windowPoint);

  void BeginFrame() override;

 private:
  struct Event {
    Vec2 point;
    bool down;
    std::string objectName;  // empty for the pointer
  };

  void HandlePointer(const Event& event);
  void HandleKey(const Event& event);

  Engine& engine_;
  UiCanvas canvas_;
  std::vector<Event> queue_;
  Handle<ui::Button> pressed_;
  Handle<ui::Button> keyPressed_;
};

}  // namespace platform
