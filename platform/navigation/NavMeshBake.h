// A walkable surface baked into a file beside the level data, so that a level loads without
// carving it. The file names the geometry it was carved from by a hash; a file that is
// missing, stale or damaged is never trusted, and the caller carves the surface again.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace platform {

struct NavGeometry;
struct NavMeshBuildSettings;

// A hash of the geometry, the settings and the carving pipeline's own version: equal hashes
// carve equal surfaces, on every run and machine of the same byte order.
std::uint64_t NavGeometryHash(const NavGeometry& geometry, const NavMeshBuildSettings& settings);

// Detour's data of the surface carved from the geometry of `hash`; empty with the reason in
// `why` when the file is missing, was carved from other geometry, or is damaged.
std::vector<unsigned char> ReadNavMeshBake(const std::filesystem::path& file, std::uint64_t hash,
                                           std::string& why);

// Writes the file through a temporary one, so a reader never sees half of it; false with the
// reason in `why` when it cannot be written.
bool WriteNavMeshBake(const std::filesystem::path& file, std::uint64_t hash,
                      const std::vector<unsigned char>& data, std::string& why);

}  // namespace platform
