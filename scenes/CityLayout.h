// The shared city every level is driven in, read from data/city/layout.json: a grid of two-lane
// streets with pavements, blocks of buildings between them, and static obstacles.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"

namespace scenes {

struct CityObstacle {
  platform::Vec3 position;
  platform::Vec3 size{1, 1, 1};
  bool operator==(const CityObstacle&) const = default;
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
  bool operator==(const CityLayout&) const = default;
};

// How the city's walkable surface is carved, for the builder and for the reader's budget check.
platform::NavMeshBuildSettings CitySurfaceSettings();

// What reading the city file found: one line per problem, and whether the file was refused.
struct CityCheck {
  std::vector<std::string> problems;
  bool refused = false;
};

// `dataDir`/city/layout.json; a missing or bad file, or a city too large to build (extent,
// buildings, or a walkable surface over its memory budget), gets one error naming the file and
// the field, and the built-in layout above stands in. An unknown key is a warning.
CityLayout LoadCityLayout(const std::filesystem::path& dataDir, CityCheck* check = nullptr);

// The layout in `text`, the contents of city file `name`, by the same rule; nullopt `text`
// stands for a file that could not be read, for the reason in `error`.
CityLayout CityLayoutFromText(const std::optional<std::string>& text, const std::string& name,
                              CityCheck* check = nullptr, std::string error = "");

// LoadCityLayout, read again only when the file changed, so each level's scene does not parse it
// anew.
const CityLayout& SharedCityLayout(const std::filesystem::path& dataDir);
// What that shared reading found.
const CityCheck& SharedCityCheck(const std::filesystem::path& dataDir);

}  // namespace scenes
