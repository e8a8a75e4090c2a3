// One game mode of the catalogue: its environment root and its levels.
#pragma once

#include <string>
#include <vector>

#include "state/GameLevels.h"

struct Modes {
  platform::Handle<platform::GameObject> _modeObj;  // shown when a level of this mode starts
  std::vector<GameLevels> _gamelevels;
  std::string SkyboxMat;  // name of the mode's sky material; nothing applies it
};
