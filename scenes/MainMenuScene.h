// The main-menu scene (build index 1, "Mainmenu" or "MainMenu"): the menu panels, mode and
// level selection, the gift spinner, the daily rewards window and the settings screens.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {

void BuildMainMenuScene(platform::Scene& scene);

}  // namespace scenes
