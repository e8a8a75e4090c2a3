/*
 * Lists the places where the data folder may lie and picks the first that holds a levels folder,
 * once per run for DefaultDataDir.
 */
#include "scenes/DataDir.h"

#include "platform/app/ExecutablePath.h"

namespace scenes {

std::vector<std::filesystem::path> DataDirCandidates() {
  std::vector<std::filesystem::path> candidates;
  if (const std::filesystem::path exe = platform::ExecutableDir(); !exe.empty()) {
    candidates.push_back(exe / "data");
    // An installed tree that was moved as a whole: bin/ beside share/.
    candidates.push_back(exe.parent_path() / "share" / "citybus");
  }
  candidates.push_back(CITYBUS_INSTALL_DATA_DIR);
  candidates.push_back(CITYBUS_DATA_DIR);
  return candidates;
}

std::filesystem::path FirstDataDir(const std::vector<std::filesystem::path>& candidates) {
  for (const auto& dir : candidates) {
    std::error_code error;
    // With the error code passed in, a candidate that is missing or unreadable counts as false
    // instead of throwing, and the search goes on.
    if (std::filesystem::is_directory(dir / "levels", error)) return dir;
  }
  return candidates.empty() ? std::filesystem::path() : candidates.back();
}

std::filesystem::path DefaultDataDir() {
  static const std::filesystem::path dir = FirstDataDir(DataDirCandidates());
  return dir;
}

}  // namespace scenes
