// Where the on-screen widgets land in the window: widgets are authored in pixels of a
// reference screen, scaled to the window by its height, anchored to a safe area, and drawn in
// hierarchy order with the top panel of the modal stack last.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Widget.h"

namespace platform {

// The mapping between widget pixels and window pixels.
struct UiCanvas {
  static constexpr float kReferenceHeight = 720;
  // Screens wider than 2:1 are notched phones: their long sides keep this clear.
  static constexpr float kNotchInset = 40;

  Vec2 window{1280, 720};  // window pixels
  float scale = 1;         // window pixels per widget pixel
  float safeInset = 0;     // widget pixels kept clear at the left and right

  static UiCanvas For(Vec2 windowPixels);
  // The screen size the widgets are placed on.
  Vec2 logicalSize() const { return {window.x / scale, window.y / scale}; }
  ui::ScreenRect ToWindow(const ui::ScreenRect& logical) const;
  Vec2 ToLogical(Vec2 windowPoint) const { return {windowPoint.x / scale, windowPoint.y / scale}; }
};

struct PlacedWidget {
  ui::Widget* widget;
  ui::ScreenRect rect;     // window pixels
  bool live = true;        // in front: on the top panel, or no panel is shown
  bool dimBefore = false;  // the first widget of a top panel that dims what is behind it
  float opacity = 1;       // below 1 while the top panel fades in
};

// Every active, enabled widget, back to front: the active scene and then the survivors, each
// hierarchy depth first with parents before children and siblings by their widget's `order`;
// the top panel's widgets come last, over everything else.
std::vector<PlacedWidget> LayOutWidgets(Engine& engine, const UiCanvas& canvas);

// The topmost button at `windowPoint` that can be clicked, or null when there is none, or a
// picture or a disabled button covers the point, or the point is off the top panel.
ui::Button* ButtonAt(const std::vector<PlacedWidget>& placed, Vec2 windowPoint);

}  // namespace platform
