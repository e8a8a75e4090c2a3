#include "app/LevelCheck.h"

#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"

namespace app {

int CheckLevels(const std::filesystem::path& dataDir, std::ostream& out) {
  const scenes::LevelCatalogue& catalogue = scenes::SharedLevelCatalogue(dataDir);
  const scenes::CityCheck& city = scenes::SharedCityCheck(dataDir);
  std::size_t files = 0;
  for (const auto& mode : catalogue.modes) files += mode.file.empty() ? 0 : 1;
  const int refused = catalogue.refusedFiles + (city.refused ? 1 : 0);
  const std::size_t problems = catalogue.problems.size() + city.problems.size();
  out << "checked " << files << " level files and the city file: " << refused << " refused, "
      << problems << (problems == 1 ? " problem" : " problems") << "\n";
  return refused == 0 ? 0 : 1;
}

}  // namespace app
