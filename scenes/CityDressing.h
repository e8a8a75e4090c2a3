// The city as the player sees it, laid over the built colliders: asphalt with lane lines,
// zebra crossings and stop lines at the junctions; raised pavements with kerbs; a building with
// windows and a roof on every lot of the blocks' building colliders; trees, lamps, benches,
// bins and signs along the pavements; grass beyond the town. Static parts are merged into one
// mesh per tile and layer, so the whole town is a few dozen draws. Trees, lamp posts and signs
// also get colliders that only the camera sees (under "ViewBlockers"), so the chase view is
// pulled in front of them; nothing that drives or walks meets them.
#pragma once

#include <vector>

#include "platform/core/Engine.h"
#include "platform/render/Material.h"
#include "scenes/CityLayout.h"

namespace scenes {

// `keepClear`: places (stops, stations) where no tree or lamp may stand on the pavement.
platform::GameObject& DressCity(platform::Scene& scene, const CityLayout& city,
                                const std::vector<platform::Vec3>& keepClear);

// The towns' meshes made are kept for the next dressing of the same streets; this forgets
// them, so that the next dressing is a first one (for benchmarks of a first load).
void ForgetDressedTowns();

// Warm light that lamps throw on the ground as the sky darkens, added onto it.
platform::MaterialRef LampLight();

}  // namespace scenes
