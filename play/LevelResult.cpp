/*
 * Rates a finished level and keeps its best stars and time in the game's key store, where Record
 * writes only improvements.
 */
#include "play/LevelResult.h"

#include <algorithm>
#include <cmath>

#include "state/GameConfiguration.h"

namespace LevelResult {
namespace {

// Mode 1 and level 4 with StarsKey give "1LevelStars4".
std::string Key(const std::string& name, int mode, int level) {
  return std::to_string(mode) + name + std::to_string(level);
}

}  // namespace

int StarsFor(float secondsUsed, float timeLimit) {
  if (timeLimit <= 0) return 3;
  const float left = (timeLimit - secondsUsed) / timeLimit;
  // With a limit of 120 seconds, using 60 leaves 0.5 and earns three stars, 80 leaves a third and
  // earns two, and 100 earns one.
  return 1 + (left >= 0.25f) + (left >= 0.5f);
}

int Stars(int mode, int level) {
  return GameConfiguration::GetIntegerKeyValue(Key(StarsKey, mode, level));
}

float BestTime(int mode, int level) {
  return GameConfiguration::GetFloatKeyValue(Key(BestTimeKey, mode, level));
}

void Record(int mode, int level, int stars, float secondsUsed) {
  stars = std::clamp(stars, 0, 3);
  if (stars > Stars(mode, level))
    GameConfiguration::SetIntegerKeyValue(Key(StarsKey, mode, level), stars);
  const float best = BestTime(mode, level);
  // A stored 0 means no time yet, so the first one is taken.
  if (best <= 0 || secondsUsed < best)
    GameConfiguration::SetFloatKeyValue(Key(BestTimeKey, mode, level), secondsUsed);
}

std::string Clock(float seconds) {
  // Rounding before the split makes 59.6 seconds "1:00", not "0:60".
  const int whole = std::max(0, static_cast<int>(std::lround(seconds)));
  const int s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

}  // namespace LevelResult
