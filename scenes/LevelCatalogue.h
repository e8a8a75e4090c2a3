// The level catalogue read from data/levels/: one JSON file per game mode, taken in file-name
// order, each with its levels and their routes in order. The gameplay scene turns it into the
// level controller's records; the menu reads it for its level buttons.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Scene.h"
#include "scenes/DataDir.h"
#include "scenes/LevelRoute.h"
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
  std::optional<LevelRoute> route;
  // Why the level is never played (its error line); empty for a level that plays.
  std::string refusal;
  bool playable() const { return refusal.empty(); }
  bool operator==(const LevelEntry&) const = default;
};

struct ModeEntry {
  std::string name;
  std::string skybox;
  std::vector<LevelEntry> levels;
  std::string file;  // the level file it was read from
  bool operator==(const ModeEntry&) const = default;
};

struct LevelCatalogue {
  std::vector<ModeEntry> modes;
  // Every error and warning line the files gave, as logged, and the files that were refused
  // in whole or in part.
  std::vector<std::string> problems;
  int refusedFiles = 0;
};

// Reads `dataDir`/levels/*.json, each file once. One rule for whatever is wrong: a bad level is
// refused with one error line naming the file and the field, and every other level keeps its
// mode and its number; a file that cannot be read as a mode keeps its mode's number with one
// refused level. An unknown key is a warning naming the nearest known one. When no level can be
// played the catalogue holds one built-in mode of one level, so a level can always be played.
LevelCatalogue LoadLevelCatalogue(const std::filesystem::path& dataDir);

// Adds the mode that `text`, the contents of level file `fileName`, holds to `catalogue`, by the
// same rule.
void ReadModeText(const std::string& text, const std::string& fileName, LevelCatalogue& catalogue);

// The error line refusing level `level` of mode `mode` when one of its positions lies outside a
// city of `extent` metres (a stop off the map cannot be served), or nullopt when all lie inside.
std::optional<std::string> RefusalOutsideCity(const LevelCatalogue& catalogue, int mode, int level,
                                              float extent);

// The catalogue of `dataDir`, read again only when a file in it changed: scenes that each need
// it share one reading, and its errors are logged once.
const LevelCatalogue& SharedLevelCatalogue(const std::filesystem::path& dataDir);

// The built-in catalogue that stands in when the data folder holds no valid mode.
LevelCatalogue FallbackCatalogue();

// Creates each mode's root, each level's root with its start point and parking bay under
// `parent`, all hidden until a level start shows them, and returns the records that the level
// controller is authored with.
std::vector<Modes> BuildCatalogueObjects(platform::Scene& scene, const LevelCatalogue& catalogue,
                                         platform::GameObject* parent);

}  // namespace scenes
