/*
 * Creates the HUD's objects in scene_ and returns references to them, so callers can restyle or
 * wire what they get back. Layer makes a bare object, and Panel dresses one with a backdrop that
 * frames its children. Label, Image and Button are the basic pieces, from which IconButton,
 * ReadOut and the ready-made screens are put together. Offsets count from an element's centre, and
 * y grows downwards. Inside these methods the names Panel, Image, Label and Button mean the
 * builder's own methods, so the component types need their platform::ui prefix.
 */
#include "scenes/HudBuilder.h"

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "platform/ui/LoadingBar.h"
#include "platform/ui/Panel.h"

namespace scenes {

using platform::GameObject;
using platform::Vec2;
using platform::ui::Anchor;

namespace {
// Text relies on this width: its 540-unit label leaves 30 units free on either side.
constexpr Vec2 kDialogSize{600, 340};
// NoVideoPrompt fits this height: its lowest button ends at 250 + 32 = 282, just inside the half
// height of 290.
constexpr Vec2 kSheetSize{400, 580};
}  // namespace

// Layer applies `shown` first, so a hidden panel receives its components while already inactive.
// LoadingScreen and NoVideoPrompt look these components up or add to them afterwards.
GameObject& HudBuilder::Panel(const std::string& name, GameObject& parent, bool shown,
                              PanelShape shape) {
  GameObject& panel = Layer(name, parent, shown);
  auto& backdrop = panel.AddComponent<platform::ui::Image>();
  // A sheet hangs on the left edge: centred at 224 and 400 wide, it covers x from 24 to 424 and
  // leaves the rest of the width free.
  if (shape == PanelShape::Sheet)
    backdrop.Place({0, 0.5f}, {224, 22}, kSheetSize);
  else
    backdrop.Place(Anchor::Center(), {0, 20}, kDialogSize);
  // Makes children take their anchors from the backdrop's rectangle, so a panel can move without
  // its contents being placed again.
  backdrop.framesChildren = true;
  backdrop.color = art::palette::panel;
  panel.AddComponent<platform::ui::Panel>();
  return panel;
}

GameObject& HudBuilder::Layer(const std::string& name, GameObject& parent, bool shown) {
  GameObject& layer = scene_.CreateObject(name, &parent);
  layer.SetActive(shown);
  return layer;
}

RewardedVideoPrompt& HudBuilder::NoVideoPrompt(GameObject& parent) {
  // A sheet, since the screens that offer videos show the medium rectangle beside them.
  GameObject& panel = Panel("NoVideoPanel", parent, false, PanelShape::Sheet);
  auto& prompt = panel.AddComponent<RewardedVideoPrompt>();
  const Anchor c = Anchor::Center();
  Image("Icon", panel, c, {0, -200}, {96, 96}).sprite =
      art::icons::Icon("video", art::palette::ink);
  Label("Text", panel, c, {0, -60}, {360, 140}, RewardedVideoPrompt::kMessage).fontSize = 26;
  auto& again = Button("TryAgainButton", panel, c, {0, 170}, "Try again",
                       Bind(prompt, &RewardedVideoPrompt::TryAgain), {320, 64});
  // Button paints a primary face with an onPrimary caption. With the face changed to accent, the
  // caption has to change to ink as well. The "Text" child exists because the caption isn't empty.
  again.gameObject().GetComponent<platform::ui::Image>()->color = art::palette::accent;
  again.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>()->color =
      art::palette::ink;
  Button("CloseButton", panel, c, {0, 250}, "Close", ShowAction(panel, false), {320, 64});
  return prompt;
}

GameObject& HudBuilder::LoadingScreen(GameObject& parent) {
  GameObject& screen = Panel("LoadingScreen", parent);
  screen.GetComponent<platform::ui::Panel>()->fades = false;
  auto& backdrop = *screen.GetComponent<platform::ui::Image>();
  // Replaces the smaller rectangle that Panel placed with the whole screen.
  backdrop.fillsScreen = true;
  backdrop.color = art::palette::menuBackdrop;
  Image("Logo", screen, Anchor::Center(), {0, -70}, {400, 220}).sprite = art::icons::SplashLogo();
  auto& text = Label("Text", screen, Anchor::Center(), {0, 90}, {400, 50}, "Loading...");
  text.color = art::palette::onPrimary;
  auto& bar = Image("Bar", screen, Anchor::Center(), {0, 150}, {480, 26});
  bar.color = art::palette::accent;
  // The loading bar component sits on the screen object and is handed the image it works on, so
  // "Bar" must be created first.
  screen.AddComponent<platform::ui::LoadingBar>().fill = bar;
  return screen;
}

// Unlike Panel, this adds no Panel component and doesn't set framesChildren.
platform::ui::Image& HudBuilder::Box(const std::string& name, GameObject& parent, Anchor anchor,
                                     Vec2 offset, Vec2 size, bool shown) {
  auto& box = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Image>();
  box.Place(anchor, offset, size);
  box.color = art::palette::panel;
  box.gameObject().SetActive(shown);
  return box;
}

platform::ui::Label& HudBuilder::Label(const std::string& name, GameObject& parent, Anchor anchor,
                                       Vec2 offset, Vec2 size, const std::string& text) {
  auto& label = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Label>();
  label.Place(anchor, offset, size);
  label.text = text;
  label.color = art::palette::ink;
  return label;
}

platform::ui::Label& HudBuilder::Text(GameObject& panel, const std::string& text) {
  return Label("Text", panel, Anchor::Center(), {0, -60}, {540, 110}, text);
}

platform::ui::Image& HudBuilder::Image(const std::string& name, GameObject& parent, Anchor anchor,
                                       Vec2 offset, Vec2 size) {
  auto& image = scene_.CreateObject(name, &parent).AddComponent<platform::ui::Image>();
  image.Place(anchor, offset, size);
  return image;
}

// The face and the button component share one rectangle, so what is drawn matches what can be
// pressed. An empty caption creates no "Text" child, and an empty action adds no listener.
platform::ui::Button& HudBuilder::Button(const std::string& name, GameObject& parent, Anchor anchor,
                                         Vec2 offset, const std::string& caption,
                                         std::function<void()> action, Vec2 size) {
  GameObject& object = scene_.CreateObject(name, &parent);
  auto& face = object.AddComponent<platform::ui::Image>();
  face.Place(anchor, offset, size);
  face.color = art::palette::primary;
  auto& button = object.AddComponent<platform::ui::Button>();
  button.Place(anchor, offset, size);
  // The face doesn't frame its children, so the caption repeats the button's own anchor and offset
  // to land on top of it.
  if (!caption.empty())
    Label("Text", object, anchor, offset, size, caption).color = art::palette::onPrimary;
  if (action) button.AddListener(std::move(action));
  return button;
}

platform::ui::Button& HudBuilder::IconButton(const std::string& name, GameObject& parent,
                                             Anchor anchor, Vec2 offset, Vec2 size,
                                             platform::ui::SpriteRef picture,
                                             std::function<void()> action) {
  auto& button = Button(name, parent, anchor, offset, "", std::move(action), size);
  button.gameObject().GetComponent<platform::ui::Image>()->sprite = std::move(picture);
  return button;
}

// Needs a button with a caption, since the "Text" child is used without a check; one from
// IconButton has none. Call it once per button, because each call shifts and narrows the caption
// again.
platform::ui::Button& HudBuilder::WithIcon(platform::ui::Button& button,
                                           platform::ui::SpriteRef icon) {
  // For a 320 by 64 button, side is 48 and the icon spans -148 to -100 from the button's centre.
  // The caption moves right by 28 and shrinks to 256, so it starts at -100, where the icon ends,
  // and stops 4 units short of the right edge.
  const float side = button.size.y - 16;
  auto& picture =
      scene_.CreateObject("Icon", &button.gameObject()).AddComponent<platform::ui::Image>();
  picture.Place(button.anchor,
                {button.offset.x - button.size.x / 2 + side / 2 + 12, button.offset.y},
                {side, side});
  picture.sprite = std::move(icon);
  auto* caption = button.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>();
  caption->offset.x += side / 2 + 4;
  caption->size.x -= side + 16;
  return button;
}

platform::ui::Label& HudBuilder::ReadOut(const std::string& name, GameObject& parent, Anchor anchor,
                                         Vec2 offset, Vec2 size, platform::ui::SpriteRef icon,
                                         const std::string& value) {
  auto& plate = Image(name, parent, anchor, offset, size);
  plate.color = art::palette::hudPlate;
  // Lets the icon and value below be placed from the plate's centre, without adding its offset as
  // WithIcon must.
  plate.framesChildren = true;
  // For a 200 by 48 plate, side is 36: the icon spans -92 to -56 and the value -48 to 92, leaving
  // 8 units at both ends and between them.
  const float side = size.y - 12;
  auto& picture = Image("Icon", plate.gameObject(), Anchor::Center(),
                        {-size.x / 2 + side / 2 + 8, 0}, {side, side});
  picture.sprite = std::move(icon);
  auto& label = Label("Value", plate.gameObject(), Anchor::Center(), {side / 2 + 4, 0},
                      {size.x - side - 24, size.y - 8}, value);
  label.color = art::palette::onPrimary;
  label.fontSize = 26;
  return label;
}

}  // namespace scenes
