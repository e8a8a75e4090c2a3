// Where the on-screen widgets land in the window: widgets are authored in pixels of a
// reference screen, scaled to the window by its height, and drawn in hierarchy order.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/ui/Widget.h"

namespace platform {

// The mapping between widget pixels and window pixels.
struct UiCanvas {
  static constexpr float kReferenceHeight = 720;

  Vec2 window{1280, 720};  // window pixels
  float scale = 1;         // window pixels per widget pixel

  static UiCanvas For(Vec2 windowPixels);
  // The screen size the widgets are placed on.
  Vec2 logicalSize() const { return {window.x / scale, window.y / scale}; }
  ui::ScreenRect ToWindow(const ui::ScreenRect& logical) const;
  Vec2 ToLogical(Vec2 windowPoint) const { return {windowPoint.x / scale, windowPoint.y / scale}; }
};

struct PlacedWidget {
  ui::Widget* widget;
  ui::ScreenRect rect;  // window pixels
};

// Every active, enabled widget, back to front: the active scene and then the survivors, each
// hierarchy depth first with parents before children and siblings by their widget's `order`.
std::vector<PlacedWidget> LayOutWidgets(Engine& engine, const UiCanvas& canvas);

}  // namespace platform
