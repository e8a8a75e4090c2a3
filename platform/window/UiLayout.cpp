#include "platform/window/UiLayout.h"

#include <algorithm>

namespace platform {
namespace {

int SiblingOrder(const GameObject* object) {
  const auto* widget = object->GetComponent<ui::Widget>();
  return widget ? widget->order : 0;
}

std::vector<GameObject*> BySiblingOrder(std::vector<GameObject*> objects) {
  std::stable_sort(objects.begin(), objects.end(), [](const GameObject* a, const GameObject* b) {
    return SiblingOrder(a) < SiblingOrder(b);
  });
  return objects;
}

void Visit(GameObject* object, const UiCanvas& canvas, std::vector<PlacedWidget>& out) {
  if (object->removed() || !object->activeInHierarchy()) return;
  for (ui::Widget* widget : object->GetComponents<ui::Widget>())
    if (widget->enabled())
      out.push_back({widget, canvas.ToWindow(widget->RectOn(canvas.logicalSize()))});
  for (GameObject* child : BySiblingOrder(object->children())) Visit(child, canvas, out);
}

}  // namespace

UiCanvas UiCanvas::For(Vec2 windowPixels) {
  float height = std::max(windowPixels.y, 1.0f);
  return {windowPixels, height / kReferenceHeight};
}

ui::ScreenRect UiCanvas::ToWindow(const ui::ScreenRect& r) const {
  return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

std::vector<PlacedWidget> LayOutWidgets(Engine& engine, const UiCanvas& canvas) {
  std::vector<PlacedWidget> out;
  for (Scene* scene : {&engine.activeScene(), &engine.survivors()})
    for (GameObject* root : BySiblingOrder(scene->Roots())) Visit(root, canvas, out);
  return out;
}

}  // namespace platform
