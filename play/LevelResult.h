// What a completed level earned, kept per mode and level: up to three stars and the best time.
// Stars: one for completing the level, one more with a quarter of the time limit left, and the
// third with half of it left.
#pragma once

#include <string>

namespace LevelResult {

// Keys, prefixed by the decimal mode number like every per-mode key.
inline const std::string StarsKey = "LevelStars";        // followed by the level index
inline const std::string BestTimeKey = "LevelBestTime";  // seconds, followed by the level index

int StarsFor(float secondsUsed, float timeLimit);
int Stars(int mode, int level);       // 0 when never completed
float BestTime(int mode, int level);  // 0 when never completed
// Keeps the most stars and the shortest time ever reached.
void Record(int mode, int level, int stars, float secondsUsed);
// "1:23" for 83 seconds.
std::string Clock(float seconds);

}  // namespace LevelResult
