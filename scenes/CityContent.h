// The city and the selected level's route, built into the gameplay scene after the level
// controller, HUD and bus: streets, pavements and buildings with their walkable surface,
// obstacles, the route's stops with waiting passengers, stations, zones, checkpoints and
// traffic, the guidance line's planner, and the bus controls a driver needs (doors, fuel offers).
// Call in the same creation batch as the gameplay scene builder, after it.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"

namespace scenes {

// Created in a gameplay scene whose level is refused (a bad level file, or no walkable surface).
inline constexpr const char* kLevelRefusedMarker = "LevelRefused";

struct CityLayout;

// The streets, pavements, buildings and obstacles with their walkable surface, read from its bake
// in `dataDir` when that fits (none read or written without one); false when the surface could
// not be carved.
bool BuildCity(platform::Scene& scene, const CityLayout& city,
               const std::filesystem::path& dataDir = {});

// The blocks' building colliders, under `root` as "Blocks", where the city's dressing puts a
// building on every lot.
platform::GameObject& BuildBlocks(platform::Scene& scene, const CityLayout& city,
                                  platform::GameObject& root);

// The content from the shipped data folder.
void BuildCityContent(platform::Scene& scene);

// The content from `dataDir` (the folder holding city/ and levels/).
platform::SceneBuilder CityContentBuilder(std::filesystem::path dataDir);

}  // namespace scenes
