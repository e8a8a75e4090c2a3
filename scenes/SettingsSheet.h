// The settings sheet: music and sound switches, graphics quality, control scheme, camera effect
// and volumes, with the controllers that apply the stored choices when they first become
// active. The menu shows it from its Settings button, a level from its pause screen.
#pragma once

#include "menus/GraphicsSettingScript.h"
#include "platform/ui/Button.h"
#include "scenes/HudBuilder.h"

namespace scenes {

struct SettingsSheet {
  platform::GameObject& panel;
  platform::ui::Button& close;  // in the panel's "Box", so a close-by-holder hides the panel
  GraphicsSettingScript& graphics;
};

// A hidden sheet "SettingsPanel" under `parent`, its controllers on `controllers`.
SettingsSheet BuildSettingsSheet(HudBuilder& ui, platform::GameObject& parent,
                                 platform::GameObject& controllers);

}  // namespace scenes
