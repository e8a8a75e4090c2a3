/*
 * Finds the shown panel with the latest `shownAt`, then walks both scenes and places their
 * widgets, leaving that panel's subtree for a second walk at the end. The order of the resulting
 * list carries meaning: later entries lie in front, and ButtonAt searches it from the back.
 * Anchoring is worked out in widget pixels, and a rectangle becomes window pixels only when it is
 * stored.
 */
#include "platform/window/UiLayout.h"

#include <algorithm>

#include "platform/ui/Image.h"
#include "platform/ui/Panel.h"

namespace platform {
namespace {

// An object without a widget sorts as order 0, among the widgets of that order.
int SiblingOrder(const GameObject* object) {
  const auto* widget = object->GetComponent<ui::Widget>();
  return widget ? widget->order : 0;
}

// Sorts a copy, so the hierarchy's own list keeps its order; the stable sort leaves siblings of
// equal order as they were.
std::vector<GameObject*> BySiblingOrder(std::vector<GameObject*> objects) {
  std::stable_sort(objects.begin(), objects.end(), [](const GameObject* a, const GameObject* b) {
    return SiblingOrder(a) < SiblingOrder(b);
  });
  return objects;
}

bool Shown(const GameObject* object) {
  return !object->removed() && object->activeInHierarchy();
}

// `top` carries the best panel so far from call to call, which lets the caller search many roots.
// On equal times the panel visited first stays, and a hidden object hides its whole subtree from
// the search.
void FindTopPanel(GameObject* object, ui::Panel*& top) {
  if (!Shown(object)) return;
  auto* panel = object->GetComponent<ui::Panel>();
  if (panel && panel->enabled() && (!top || panel->shownAt() > top->shownAt())) top = panel;
  for (GameObject* child : object->children()) FindTopPanel(child, top);
}

class Layout {
 public:
  Layout(const UiCanvas& canvas, const GameObject* top) : canvas_(canvas), top_(top) {}

  // Lays out `object` and its children, leaving out the top panel's subtree unless `onTop`.
  void Visit(GameObject* object, bool onTop, std::vector<PlacedWidget>& out) {
    // Starting from the parent's frame gives a nested top panel the same anchoring as it would
    // have in place.
    Visit(object, onTop, FrameOf(object->parent()), out);
  }

 private:
  ui::ScreenRect SafeArea() const {
    Vec2 screen = canvas_.logicalSize();
    // On a 1600 x 720 window the inset is 40, so the area starts at x = 40 and is 1520 wide.
    return {canvas_.safeInset, 0, screen.x - 2 * canvas_.safeInset, screen.y};
  }
  ui::ScreenRect RectOf(const ui::Widget& widget, const ui::ScreenRect& frame) const {
    if (!widget.fillsScreen) return widget.RectIn(frame);
    Vec2 screen = canvas_.logicalSize();
    return {0, 0, screen.x, screen.y};
  }
  // The rectangle the children of `object` anchor to.
  ui::ScreenRect FrameOf(const GameObject* object) const {
    if (!object) return SafeArea();
    ui::ScreenRect outer = FrameOf(object->parent());
    for (const ui::Widget* widget : object->GetComponents<ui::Widget>())
      if (widget->framesChildren) return Inner(*widget, outer);
    return outer;
  }
  // A full-screen backdrop still keeps its widgets in the safe area.
  ui::ScreenRect Inner(const ui::Widget& widget, const ui::ScreenRect& frame) const {
    return widget.fillsScreen ? SafeArea() : RectOf(widget, frame);
  }
  void Visit(GameObject* object, bool onTop, const ui::ScreenRect& frame,
             std::vector<PlacedWidget>& out) {
    // Without the second test the top panel would be placed twice, once among the widgets behind
    // it.
    if (!Shown(object) || (object == top_ && !onTop)) return;
    ui::ScreenRect inner = frame;
    for (ui::Widget* widget : object->GetComponents<ui::Widget>()) {
      if (!widget->enabled()) continue;
      // Widgets on one object all anchor to the incoming frame; only its children get `inner`.
      ui::ScreenRect rect = RectOf(*widget, frame);
      if (widget->framesChildren) inner = Inner(*widget, frame);
      out.push_back({widget, canvas_.ToWindow(rect), top_ == nullptr || onTop});
    }
    for (GameObject* child : BySiblingOrder(object->children())) Visit(child, onTop, inner, out);
  }

  const UiCanvas& canvas_;
  const GameObject* top_;
};

}  // namespace

UiCanvas UiCanvas::For(Vec2 windowPixels) {
  // The floor of one pixel keeps the scale above zero, since logicalSize and ToLogical divide by
  // it.
  float height = std::max(windowPixels.y, 1.0f);
  float scale = height / kReferenceHeight;
  // At height 720 the limit is 1440: a width of 1600 gets the inset, exactly 1440 does not.
  float inset = windowPixels.x > 2 * height ? kNotchInset : 0;
  return {windowPixels, scale, inset};
}

ui::ScreenRect UiCanvas::ToWindow(const ui::ScreenRect& r) const {
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

std::vector<PlacedWidget> LayOutWidgets(Engine& engine, const UiCanvas& canvas) {
  const Scene* scenes[] = {&engine.activeScene(), &engine.survivors()};
  ui::Panel* top = nullptr;
  for (const Scene* scene : scenes)
    for (GameObject* root : scene->Roots()) FindTopPanel(root, top);
  GameObject* topObject = top ? &top->gameObject() : nullptr;
  Layout layout(canvas, topObject);
  std::vector<PlacedWidget> out;
  for (const Scene* scene : scenes)
    for (GameObject* root : BySiblingOrder(scene->Roots())) layout.Visit(root, false, out);
  if (!topObject) return out;
  std::size_t first = out.size();
  layout.Visit(topObject, true, out);
  // The panel may have placed no widgets, in which case `first` is past the end.
  if (first < out.size()) out[first].dimBefore = top->dimsBehind;
  const float opacity = top->Opacity();
  for (std::size_t i = first; i < out.size(); ++i) out[i].opacity = opacity;
  return out;
}

ui::Button* ButtonAt(const std::vector<PlacedWidget>& placed, Vec2 windowPoint) {
  for (auto it = placed.rbegin(); it != placed.rend(); ++it) {
    // Widgets that are not live all come before the panel's, so reaching one means nothing on the
    // panel took the point.
    if (!it->live) return nullptr;  // behind the top panel
    if (!it->rect.Contains(windowPoint) || !it->widget->takesTaps) continue;
    // A caption passes the touch to its button; text alone covers nothing.
    auto* button = it->widget->gameObject().GetComponentInParent<ui::Button>();
    if (button) return button->CanClick() ? button : nullptr;
    // An image without a button stops the search; any other such widget lets it go on to what lies
    // behind.
    if (dynamic_cast<ui::Image*>(it->widget)) return nullptr;
  }
  return nullptr;
}

}  // namespace platform
