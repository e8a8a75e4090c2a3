// The main-menu scene (build index 1, "Mainmenu" or "MainMenu"): the menu panels, mode and
// level selection, the gift spinner, the daily rewards window and the settings screens.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"

namespace scenes {

// The scene with the shipped level catalogue.
void BuildMainMenuScene(platform::Scene& scene);

// The scene with the level catalogue under `dataDir`/levels (tests point this at fixtures).
platform::SceneBuilder MainMenuSceneBuilder(std::filesystem::path dataDir);

}  // namespace scenes
