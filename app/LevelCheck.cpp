#include "app/LevelCheck.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"

namespace app {

int CheckLevels(const std::filesystem::path& dataDir, std::ostream& out) {
  const scenes::LevelCatalogue& catalogue = scenes::SharedLevelCatalogue(dataDir);
  const scenes::CityCheck& city = scenes::SharedCityCheck(dataDir);
  const float extent = scenes::SharedCityLayout(dataDir).extent;
  std::size_t files = 0, problems = catalogue.problems.size() + city.problems.size();
  int refused = catalogue.refusedFiles + (city.refused ? 1 : 0);
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m) {
    const scenes::ModeEntry& mode = catalogue.modes[m];
    if (mode.file.empty()) continue;  // the built-in level
    ++files;
    bool outside = false;
    for (std::size_t l = 0; l < mode.levels.size(); ++l) {
      // Each level must lie inside the city it is played in; the game refuses it at its start.
      if (!mode.levels[l].playable()) continue;
      const auto line =
          scenes::RefusalOutsideCity(catalogue, static_cast<int>(m), static_cast<int>(l), extent);
      if (!line) continue;
      platform::Log::Error(*line);
      ++problems;
      outside = true;
    }
    // A file with no refused level of its own is not counted in the catalogue's refusals.
    const bool counted = std::any_of(mode.levels.begin(), mode.levels.end(),
                                     [](const scenes::LevelEntry& l) { return !l.playable(); });
    if (outside && !counted) ++refused;
  }
  out << "checked " << files << " level files and the city file: " << refused << " refused, "
      << problems << (problems == 1 ? " problem" : " problems") << "\n";
  return refused == 0 ? 0 : 1;
}

}  // namespace app
