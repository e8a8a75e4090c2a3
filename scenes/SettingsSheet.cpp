/*
 * Builds the settings sheet from code: a panel full of buttons, and on a separate controllers
 * object the Settings, GraphicsSettingScript and VolumeSettings components those buttons drive.
 * BuildSettingsSheet creates the panel, then runs the three section builders, which each add their
 * component, create the buttons and store references to them in the component's fields. A click
 * travels the other way, from the button through a bound call into the component. Choice gives the
 * option buttons their common look, so size and label style are set in one place.
 */
#include "scenes/SettingsSheet.h"

#include "art/Palette.h"
#include "art/icons/Icons.h"
#include "menus/VolumeSettings.h"
#include "state/Settings.h"

namespace scenes {
namespace {

using platform::GameObject;
using platform::Handle;
using platform::Vec2;
using platform::ui::Anchor;

// A choice of a settings row; the settings script marks the chosen one.
platform::ui::Button& Choice(HudBuilder& ui, GameObject& panel, const std::string& name,
                             const std::string& caption, Vec2 at, std::function<void()> action,
                             float width = 116) {
  const Vec2 size{width, 52};
  // The action was taken by value and is moved on here, so it must not be used again below this
  // line.
  auto& button = ui.Button(name, panel, Anchor::Center(), at, caption, std::move(action), size);
  // A caption written later (a volume's) still needs its label.
  GameObject* text = button.gameObject().FindChild("Text");
  // Whichever branch runs, the button leaves with a child named "Text". BuildVolumes passes an
  // empty caption and later looks that child up by name, so the name must stay the same in both
  // places.
  auto& label = text ? *text->GetComponent<platform::ui::Label>()
                     : ui.Label("Text", button.gameObject(), Anchor::Center(), at, size);
  label.color = art::palette::onPrimary;
  label.fontSize = 20;
  return button;
}

// The object's name is derived from the visible text, so "Graphics" becomes "GraphicsCaption";
// rewording a caption also renames its object.
void RowCaption(HudBuilder& ui, GameObject& panel, const std::string& text, float y) {
  auto& caption = ui.Label(text + "Caption", panel, Anchor::Center(), {0, y}, {360, 30}, text);
  caption.fontSize = 20;
  caption.color = art::palette::inkSoft;
}

// A single rounded, filled shape is the whole sprite. BuildGraphics makes two that differ in name
// and colour, for the normal and the highlighted state of a choice.
platform::ui::SpriteRef Face(const std::string& name, platform::ui::Color color) {
  platform::ui::Shape fill;
  fill.color = color;
  fill.round = 0.2f;
  return platform::ui::MakeSprite(name, {fill});
}

void BuildSwitches(HudBuilder& ui, GameObject& panel, GameObject& controllers) {
  auto& audio = controllers.AddComponent<Settings>();
  // The two buttons of a pair share one position (x -94 for music, 94 for sound), so they cover
  // each other and are meant to be shown one at a time. With a width of 176, the two pairs stand
  // 12 apart.
  auto sound = [&](const char* name, const char* caption, float x, const char* icon,
                   std::function<void()> action) -> platform::ui::Button& {
    return ui.WithIcon(Choice(ui, panel, name, caption, {x, -180}, std::move(action), 176),
                       art::icons::Icon(icon));
  };
  // Clicks arrive long after this function has returned, so the lambdas copy a handle and test it
  // before use instead of holding on to a local reference.
  const Handle<Settings> h(audio);
  // The caption tells the present state while the argument is the state to change to: the button
  // reading "Music off" passes true, and its twin reading "Music on" passes false.
  audio.MusicOnBtn = sound("MusicOnButton", "Music off", -94, "music", [h] {
    if (h) h->OnMusicBtnClick(true);
  });
  audio.MusicOffBtn = sound("MusicOffButton", "Music on", -94, "music", [h] {
    if (h) h->OnMusicBtnClick(false);
  });
  audio.SoundOnBtn = sound("SoundOnButton", "Sound off", 94, "sound_off", [h] {
    if (h) h->OnSoundBtnClick(true);
  });
  audio.SoundOffBtn = sound("SoundOffButton", "Sound on", 94, "sound", [h] {
    if (h) h->OnSoundBtnClick(false);
  });
  // A switched-off sound is shown as such: its button reads grey.
  for (const char* off : {"MusicOnButton", "SoundOnButton"})
    panel.FindChild(off)->GetComponent<platform::ui::Image>()->color = art::palette::inkSoft;
}

GraphicsSettingScript& BuildGraphics(HudBuilder& ui, GameObject& panel, GameObject& controllers) {
  auto& graphics = controllers.AddComponent<GraphicsSettingScript>();
  graphics.SettingsScreen = panel;
  graphics.normal = Face("button_normal", art::palette::primary);
  graphics.highlighted = Face("button_highlighted", art::palette::success);
  RowCaption(ui, panel, "Graphics", -122);
  RowCaption(ui, panel, "Controls", -30);
  const char* quality[] = {"Low", "Medium", "High"};
  const char* controls[] = {"Wheel", "Buttons", "Tilt"};
  const Handle<GraphicsSettingScript> h(graphics);
  // The index serves as position, object name suffix and argument. For i = 2 the buttons stand at
  // x = 124, are named "Quality2" and "Control2", and call SetQuality(2) and SetControllsType(2).
  // Reordering a caption array therefore changes what a caption selects. The step of 124 leaves 8
  // between buttons 116 wide.
  for (int i = 0; i < 3; ++i) {
    const float x = -124.0f + 124.0f * static_cast<float>(i);
    // Appended in loop order, so the position in the vector equals the number passed to
    // SetQuality; the controls list below keeps the same rule.
    graphics.QualityButtons.emplace_back(
        Choice(ui, panel, "Quality" + std::to_string(i), quality[i], {x, -84}, [h, i] {
          if (h) h->SetQuality(i);
        }).gameObject());
    graphics.ControlsButtons.emplace_back(
        Choice(ui, panel, "Control" + std::to_string(i), controls[i], {x, 8}, [h, i] {
          if (h) h->SetControllsType(i);
        }).gameObject());
  }
  RowCaption(ui, panel, "Camera effect", 62);
  auto& effect = Choice(ui, panel, "CameraEffectButton", "OFF", {0, 100},
                        Bind(graphics, &GraphicsSettingScript::PostProcessing), 240);
  // The controller gets the button's Image rather than the Button itself, because that is the type
  // of its field.
  graphics.CameraEffectButton = effect.gameObject().GetComponent<platform::ui::Image>();
  return graphics;
}

// Master, music and effects: one stepping button each.
void BuildVolumes(HudBuilder& ui, GameObject& panel, GameObject& controllers) {
  RowCaption(ui, panel, "Volume", 146);
  auto& volumes = controllers.AddComponent<VolumeSettings>();
  const char* names[] = {"MasterVolumeButton", "MusicVolumeButton", "EffectsVolumeButton"};
  // The enum values double as array indexes and column numbers, so Master to Effects must stay the
  // consecutive values 0 to 2 to match the three names.
  for (int i = VolumeSettings::Master; i <= VolumeSettings::Effects; ++i) {
    const float x = -124.0f + 124.0f * static_cast<float>(i);
    auto kind = static_cast<VolumeSettings::Kind>(i);
    // The caption starts out empty; the label handed over through Captions below is where the
    // volume's text gets written.
    auto& button =
        Choice(ui, panel, names[i], "", {x, 184}, [h = Handle<VolumeSettings>(volumes), kind] {
          if (h) h->Step(kind);
        });
    auto* caption = button.gameObject().FindChild("Text")->GetComponent<platform::ui::Label>();
    // Replaces the size 20 that Choice has just set, so it has to come after that call.
    caption->fontSize = 16;
    // Stored under the same number as its Kind, so the label for a stepped volume can be found by
    // that Kind.
    volumes.Captions[static_cast<std::size_t>(i)] = *caption;
  }
}

}  // namespace

SettingsSheet BuildSettingsSheet(HudBuilder& ui, GameObject& parent, GameObject& controllers) {
  // The false keeps the panel inactive at first; whoever opens the sheet has to activate it.
  GameObject& panel = ui.Panel("SettingsPanel", parent, false, PanelShape::Sheet);
  auto& title = ui.Label("Title", panel, Anchor::Center(), {0, -250}, {360, 50}, "Settings");
  title.fontSize = 34;
  // The button is given an empty action, so the caller attaches the closing behaviour through the
  // returned reference.
  auto& close = ui.WithIcon(ui.Button("CloseButton", ui.scene().CreateObject("Box", &panel),
                                      Anchor::Center(), {0, 245}, "Close", {}, {300, 60}),
                            art::icons::Icon("check"));
  BuildSwitches(ui, panel, controllers);
  GraphicsSettingScript& graphics = BuildGraphics(ui, panel, controllers);
  BuildVolumes(ui, panel, controllers);
  // The struct holds references, not owners: it is usable only while the panel, the button and the
  // controller exist.
  return {panel, close, graphics};
}

}  // namespace scenes
