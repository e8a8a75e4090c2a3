// `--check-levels`: every level file and the city file read as a run reads them, each problem
// on one line (the loaders' own error and warning lines), then a summary.
#pragma once

#include <filesystem>
#include <ostream>

namespace app {

// 0 when no file was refused, 1 otherwise; the summary goes to `out`.
int CheckLevels(const std::filesystem::path& dataDir, std::ostream& out);

}  // namespace app
