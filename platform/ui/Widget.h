// Base of the on-screen widgets: a rectangle placed relative to an anchor point of the screen,
// which the window renderer draws and hit-tests. Panels are plain scene objects shown and
// hidden as a whole.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace platform::ui {

// Where on the screen a widget's offset is measured from, as fractions of the screen size.
struct Anchor {
  float x = 0.5f, y = 0.5f;
  static Anchor Center() { return {0.5f, 0.5f}; }
  static Anchor TopLeft() { return {0, 0}; }
  static Anchor TopRight() { return {1, 0}; }
  static Anchor BottomLeft() { return {0, 1}; }
  static Anchor BottomRight() { return {1, 1}; }
  static Anchor Top() { return {0.5f, 0}; }
  static Anchor Bottom() { return {0.5f, 1}; }
};

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  bool operator==(const Color&) const = default;
  static Color White() { return {}; }
  static Color Black() { return {0, 0, 0, 1}; }
  static Color Clear() { return {1, 1, 1, 0}; }
};

// A screen rectangle in pixels; (x, y) is its top-left corner.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool Contains(Vec2 p) const {
    return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
  }
};

class Widget : public Component {
 public:
  Anchor anchor;
  Vec2 offset;                  // pixels from the anchor point to the widget's centre
  Vec2 size{160, 60};           // pixels
  int order = 0;                // drawing order among siblings; higher draws on top
  bool fillsScreen = false;     // a backdrop: the whole screen whatever its shape
  bool framesChildren = false;  // a panel: the widgets below it anchor to its rectangle
  bool takesTaps = true;        // a picture covers what is behind it; a fader or glow does not

  // The rectangle inside `frame`: the safe area of the screen (clear of a notch or rounded
  // corners) or the rectangle of the panel that holds the widget.
  ScreenRect RectIn(const ScreenRect& frame) const {
    float cx = frame.x + anchor.x * frame.width + offset.x;
    float cy = frame.y + anchor.y * frame.height + offset.y;
    return {cx - size.x / 2, cy - size.y / 2, size.x, size.y};
  }
  // The rectangle on a whole screen of the given size.
  ScreenRect RectOn(Vec2 screen) const { return RectIn({0, 0, screen.x, screen.y}); }
  void Place(Anchor a, Vec2 off, Vec2 sz) {
    anchor = a;
    offset = off;
    size = sz;
  }
};

}  // namespace platform::ui
