// The build's scene list, in build order, registered on an engine.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"

namespace scenes {

// Where the gameplay scene stands in the build list (splash 0, menu 1).
inline constexpr int kGameplaySceneIndex = 2;

// Scenes read their levels from `dataDir` (the shipped data folder by default).
void RegisterBuildList(platform::Engine& engine, const std::filesystem::path& dataDir);
void RegisterBuildList(platform::Engine& engine);

}  // namespace scenes
