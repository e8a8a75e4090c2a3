// The first scene of the build: creates the controllers that live for the whole run.
#pragma once

#include "platform/core/Scene.h"

namespace scenes {

void BuildStartupScene(platform::Scene& scene);

}  // namespace scenes
