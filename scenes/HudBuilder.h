// Builds the gameplay screen's widgets: panels, labels, images and captioned buttons, laid out
// for a 1280 x 720 screen (the renderer scales them to the window). Shared by the gameplay
// scene and the level content it carries.
#pragma once

#include <functional>
#include <string>

#include "menus/RewardedVideoPrompt.h"
#include "platform/core/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"

namespace scenes {

// Where a panel sits: a dialog in the middle, or a sheet at the left that leaves the lower
// right to the medium-rectangle ad shown with it. Both stay clear of the top banner strip.
enum class PanelShape { Dialog, Sheet };

class HudBuilder {
 public:
  explicit HudBuilder(platform::Scene& scene) : scene_(scene) {}
  platform::Scene& scene() const { return scene_; }

  // A screen of the modal stack with an opaque backdrop, hidden unless `shown`.
  // Its widgets anchor to the panel.
  platform::GameObject& Panel(const std::string& name, platform::GameObject& parent,
                              bool shown = false, PanelShape shape = PanelShape::Dialog);
  // A group of HUD widgets with no backdrop of its own (the HUD, its controls), under every
  // panel.
  platform::GameObject& Layer(const std::string& name, platform::GameObject& parent,
                              bool shown = true);
  // The prompt that tells the player a rewarded video is not ready and offers to try again.
  RewardedVideoPrompt& NoVideoPrompt(platform::GameObject& parent);
  // The loading screen: the logo over a bar that fills as the next scene loads.
  platform::GameObject& LoadingScreen(platform::GameObject& parent);
  // An opaque box on the HUD that is no screen of its own (the dialogue, the music player).
  platform::ui::Image& Box(const std::string& name, platform::GameObject& parent,
                           platform::ui::Anchor anchor, platform::Vec2 offset, platform::Vec2 size,
                           bool shown = false);
  // A label in dark ink, for a panel; HUD read-outs change it to white on their plates.
  platform::ui::Label& Label(const std::string& name, platform::GameObject& parent,
                             platform::ui::Anchor anchor, platform::Vec2 offset,
                             platform::Vec2 size, const std::string& text = "");
  // A panel's message, above its buttons.
  platform::ui::Label& Text(platform::GameObject& panel, const std::string& text);
  platform::ui::Image& Image(const std::string& name, platform::GameObject& parent,
                             platform::ui::Anchor anchor, platform::Vec2 offset,
                             platform::Vec2 size);
  // A button with a picture on its face and no caption (pause, horn, doors).
  platform::ui::Button& IconButton(const std::string& name, platform::GameObject& parent,
                                   platform::ui::Anchor anchor, platform::Vec2 offset,
                                   platform::Vec2 size, platform::ui::SpriteRef picture,
                                   std::function<void()> action);
  // A picture at the left of a button's face, its caption moved over to make room.
  platform::ui::Button& WithIcon(platform::ui::Button& button, platform::ui::SpriteRef icon);
  // A read-out on a dark plate: an icon at its left and the value in white beside it.
  platform::ui::Label& ReadOut(const std::string& name, platform::GameObject& parent,
                               platform::ui::Anchor anchor, platform::Vec2 offset,
                               platform::Vec2 size, platform::ui::SpriteRef icon,
                               const std::string& value);
  // A button on a primary face with its caption as a child label, calling `action` when tapped.
  platform::ui::Button& Button(const std::string& name, platform::GameObject& parent,
                               platform::ui::Anchor anchor, platform::Vec2 offset,
                               const std::string& caption, std::function<void()> action,
                               platform::Vec2 size = {200, 64});

 private:
  platform::Scene& scene_;
};

// A control's action: the operation of `target`, for as long as the target exists.
template <class T>
std::function<void()> Bind(T& target, void (T::*operation)()) {
  return [h = platform::Handle<T>(target), operation] {
    if (h) (h.get()->*operation)();
  };
}

// A control's action that shows or hides `object`.
inline std::function<void()> ShowAction(platform::GameObject& object, bool shown) {
  return [h = platform::Handle<platform::GameObject>(object), shown] {
    if (!h) return;
    if (shown)
      platform::ui::ShowOnTop(*h);
    else
      h->SetActive(false);
  };
}

}  // namespace scenes
