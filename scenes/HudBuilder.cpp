#include "scenes/HudBuilder.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;
using platform::ui::Anchor;

GameObject& HudBuilder::Panel(const std::string& name, GameObject& parent, bool shown) {
  GameObject& panel = scene_.CreateObject(name, &parent);
  auto& backdrop = panel.AddComponent<platform::ui::Image>();
  backdrop.Place(Anchor::Center(), {}, {720, 460});
  backdrop.color = {0.08f, 0.1f, 0.14f, 0.85f};
  panel.SetActive(shown);
  return panel;
}

platform::ui::Label& HudBuilder::Label(const std::string& name, GameObject& parent, Anchor anchor,
                                       Vec2 offset, Vec2 size, const std::string& text) {
  auto& label = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Label>();
  label.Place(anchor, offset, size);
  label.text = text;
  return label;
}

platform::ui::Label& HudBuilder::Text(GameObject& panel, const std::string& text) {
  return Label("Text", panel, Anchor::Center(), {0, -100}, {600, 80}, text);
}

platform::ui::Image& HudBuilder::Image(const std::string& name, GameObject& parent, Anchor anchor,
                                       Vec2 offset, Vec2 size) {
  auto& image = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Image>();
  image.Place(anchor, offset, size);
  return image;
}

platform::ui::Button& HudBuilder::Button(const std::string& name, GameObject& parent, Anchor anchor,
                                         Vec2 offset, const std::string& caption,
                                         std::function<void()> action, Vec2 size) {
  GameObject& object = scene_.CreateObject(name, &parent);
  auto& button = object.AddComponent<platform::ui::Button>();
  button.Place(anchor, offset, size);
  if (!caption.empty()) Label("Text", object, anchor, offset, size, caption);
  if (action) button.AddListener(std::move(action));
  return button;
}

}  // namespace scenes
