// The main menu's live 3D backdrop: the town as the player knows it, with the bus standing on
// its main avenue ("Backdrop/Bus", which the menu camera circles) under the sky.
#pragma once

#include <filesystem>

#include "platform/core/Scene.h"

namespace scenes {

void BuildMenuBackdrop(platform::Scene& scene, const std::filesystem::path& dataDir);

}  // namespace scenes
