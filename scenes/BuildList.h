// The build's scene list, in build order, registered on an engine.
#pragma once

#include "platform/core/Engine.h"

namespace scenes {

void RegisterBuildList(platform::Engine& engine);

}  // namespace scenes
