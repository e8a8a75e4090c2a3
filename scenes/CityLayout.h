// The shared city every level is driven in, read from data/city/layout.json: a grid of two-lane
// streets with pavements, blocks of buildings between them, and static obstacles.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace scenes {

struct CityObstacle {
  platform::Vec3 position;
  platform::Vec3 size{1, 1, 1};
};

struct CityLayout {
  std::string name = "Town";
  float extent = 260;         // the city covers -extent .. extent on x and z
  float roadWidth = 16;       // kerb to kerb, one lane each way
  float pavementWidth = 6;    // kerb to building line
  float buildingLength = 40;  // buildings along a block, gaps between them
  float buildingGap = 6;      // narrower than a passenger's clearance, so no short cuts
  std::vector<float> avenues{-200, 0, 200};  // x of the streets running north-south
  std::vector<float> streets{-200, 0, 200};  // z of the streets running east-west
  std::vector<float> buildingHeights{14, 22, 30, 18};
  std::vector<CityObstacle> obstacles;

  // Distance from a street's centre line to the middle of a lane.
  float laneOffset() const { return roadWidth / 4 + 1.5f; }
  float kerbOffset() const { return roadWidth / 2; }
};

// `dataDir`/city/layout.json; a missing or bad file gets one error naming the file and the
// field, and the built-in layout above stands in.
CityLayout LoadCityLayout(const std::filesystem::path& dataDir);

}  // namespace scenes
