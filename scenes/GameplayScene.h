// Builder of the "Gameplay" scene: the level controller with the level catalogue, the HUD and
// its panels, the timer, dialogue and tutorial, with every control bound.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"

namespace scenes {

// The scene from the shipped data folder.
void BuildGameplayScene(platform::Scene& scene);

// The scene from the level files under `dataDir`/levels (tests point this at fixtures).
platform::SceneBuilder GameplaySceneBuilder(std::filesystem::path dataDir);

}  // namespace scenes
