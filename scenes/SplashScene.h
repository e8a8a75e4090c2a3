// The splash scene, first in the build list: the studio splash, then the main menu.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {

void BuildSplashScene(platform::Scene& scene);

}  // namespace scenes
