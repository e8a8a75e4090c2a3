// One level of the catalogue: its content root, the bus's start pose and its objective.
#pragma once

#include <string>

#include "platform/core/GameObject.h"

struct GameLevels {
  int taskCount = 0;                               // not read: the level controller counts its own
  platform::Handle<platform::GameObject> _levels;  // root of the level's content
  platform::Handle<platform::GameObject> PlayerPosition;  // start pose of the bus
  std::string LevelObjective;
  float LevelTime = 400.0f;  // seconds; the level timer carries its own target time
  int goldReward = 300;
  int cashReward = 100;
};
