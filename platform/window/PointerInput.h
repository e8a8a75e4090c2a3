// Mouse, touch and bound keys on the on-screen widgets: a pointer going down presses the
// topmost button under it and going up releases that button, which clicks it; a bound key does
// the same to the button of an object by name. Events queue up between frames and are handled
// in the frame's input phase, in the order they came.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/window/UiLayout.h"

namespace platform {

class PointerInput final : public EngineSystem {
 public:
  static constexpr std::int64_t kMouse = -1;  // the pointer id of the mouse; fingers have theirs

  explicit PointerInput(Engine& engine) : engine_(engine) {}

  void SetWindowSize(Vec2 pixels) { canvas_ = UiCanvas::For(pixels); }
  const UiCanvas& canvas() const { return canvas_; }

  // Each pointer (the mouse, every finger) holds its own button, so a thumb can stay on the
  // gas pedal while the other steers.
  void PointerDown(Vec2 windowPoint, std::int64_t pointer = kMouse) {
    queue_.push_back({windowPoint, true, pointer, {}});
  }
  void PointerUp(Vec2 windowPoint, std::int64_t pointer = kMouse) {
    queue_.push_back({windowPoint, false, pointer, {}});
  }
  // A held pointer moves on; the button it holds follows the drag.
  void PointerMove(Vec2 windowPoint, std::int64_t pointer = kMouse) {
    queue_.push_back({windowPoint, false, pointer, {}, true});
  }
  // A key bound to a button: it holds the button of the first of `objectNames` that names an
  // object with one.
  void ButtonKey(std::vector<std::string> objectNames, bool down) {
    queue_.push_back({{}, down, kKey, std::move(objectNames)});
  }

  // The topmost button at `windowPoint` that can be clicked, or null when there is none or a
  // picture or a disabled button covers the point.
  ui::Button* ButtonAt(Vec2 windowPoint);

  void BeginFrame() override;

 private:
  static constexpr std::int64_t kKey = -2;

  struct Event {
    Vec2 point;
    bool down;
    std::int64_t pointer;
    std::vector<std::string> objectNames;  // for a key
    bool move = false;
  };

  ui::Button* NamedButton(const std::vector<std::string>& objectNames) const;
  void Dispatch(const Event& event);

  Engine& engine_;
  UiCanvas canvas_;
  std::vector<Event> queue_;
  std::map<std::int64_t, Handle<ui::Button>> held_;  // by pointer
};

}  // namespace platform

namespace platform::ui {

// A finger's tap at a point of a screen of the given size, through the same hit testing as the
// window: it clicks the button a player would reach there (or answers a playing ad's overlay).
// False when no button takes the tap.
bool TapAt(Engine& engine, Vec2 screenPoint, Vec2 screenSize);
// The centre of the button at `path` on such a screen, while it is laid out.
std::optional<Vec2> CentreOf(Engine& engine, const std::string& path, Vec2 screenSize);
// A tap at the centre of the button at `path`; false (and a warning) when the button is not on
// screen or another widget, a panel above it or its own state keeps the tap from it.
bool TapOn(Engine& engine, const std::string& path, Vec2 screenSize);

}  // namespace platform::ui
