// Where the game's data folder (the one holding levels/) is found: beside the executable, in
// the install prefix, then where the build found it, so a moved or installed game still finds
// its levels.
#pragma once

#include <filesystem>
#include <vector>

namespace scenes {

// The folders looked in, in order.
std::vector<std::filesystem::path> DataDirCandidates();

// The first candidate that holds levels/, else the last candidate.
std::filesystem::path FirstDataDir(const std::vector<std::filesystem::path>& candidates);

// The shipped data folder: the first of DataDirCandidates() that holds levels/.
std::filesystem::path DefaultDataDir();

}  // namespace scenes
