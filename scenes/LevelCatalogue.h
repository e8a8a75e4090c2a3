// The level catalogue read from data/levels/: one JSON file per game mode, taken in file-name
// order, each with its levels in order. The gameplay scene turns it into the level
// controller's records; the menu reads it for its level buttons.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "scenes/DataDir.h"
#include "state/Modes.h"

namespace scenes {

struct LevelEntry {
  std::string objective;
  platform::Vec3 startPosition;
  float startHeading = 0;  // degrees about the vertical axis
  float levelTime = 400;   // seconds
  int taskCount = 0;
  // The level's parking bay: driving into it completes the level.
  bool hasParking = false;
  platform::Vec3 parkingPosition;
};

struct ModeEntry {
  std::string name;
  std::string skybox;
  std::vector<LevelEntry> levels;
};

struct LevelCatalogue {
  std::vector<ModeEntry> modes;
};

// Reads `dataDir`/levels/*.json. A file that does not hold a valid mode is left out with one
// error line naming the file and the field; when no file is valid the catalogue holds one
// built-in mode of one level, so a level can always be played.
LevelCatalogue LoadLevelCatalogue(const std::filesystem::path& dataDir);

// The built-in catalogue that stands in when the data folder holds no valid mode.
LevelCatalogue FallbackCatalogue();

// Creates each mode's root, each level's root with its start point and parking bay under
// `parent`, all hidden until a level start shows them, and returns the records that the level
// controller is authored with.
std::vector<Modes> BuildCatalogueObjects(platform::Scene& scene, const LevelCatalogue& catalogue,
                                         platform::GameObject* parent);

}  // namespace scenes
