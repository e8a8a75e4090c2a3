/*
 * Keeps one block of Detour data in a file behind a fixed header, and hands it back only when the
 * header, the block's length and its checksum agree. The caller computes a key with
 * NavGeometryHash and passes the same key to reading and writing, so a change of geometry or
 * settings makes the old file miss. Failures come back as an empty vector or false, with a phrase
 * in `why` that fits into a log line.
 */
#include "platform/navigation/NavMeshBake.h"

#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/navigation/NavMeshBuildSettings.h"
#include "platform/navigation/NavigationSystem.h"

namespace platform {
namespace {

// Bump when the carving pipeline changes what it makes of the same geometry.
constexpr std::uint32_t kCarveVersion = 1;
constexpr std::array<char, 8> kMagic{'C', 'B', 'W', 'A', 'L', 'K', '\r', '\n'};
constexpr std::uint32_t kFormat = 1;
// Checked before the read buffer is allocated, so a damaged size field cannot ask for an enormous
// vector.
constexpr std::uint64_t kMaxData = std::uint64_t{64} << 20;  // far above any city's surface

// Written and read as raw memory, so the order and width of the fields are the file format:
// changing them calls for a new kFormat.
struct Header {
  std::array<char, 8> magic = kMagic;
  std::uint32_t format = kFormat;
  // On a machine of the opposite order this reads back as 0x04030201 and the file is refused.
  std::uint32_t byteOrder = 0x01020304;  // Detour's data is in the machine's own order
  std::uint64_t geometryHash = 0;
  std::uint64_t dataSize = 0;
  std::uint64_t dataHash = 0;
};

// FNV-1a, 64 bits: small, and the same everywhere.
struct Fnv {
  std::uint64_t value = 0xcbf29ce484222325ull;
  void Add(const void* bytes, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(bytes);
    for (std::size_t i = 0; i < size; ++i) value = (value ^ p[i]) * 0x100000001b3ull;
  }
  template <class T>
  void AddValue(const T& v) {
    Add(&v, sizeof v);
  }
};

std::uint64_t HashOf(const std::vector<unsigned char>& data) {
  Fnv h;
  h.Add(data.data(), data.size());
  return h.value;
}

}  // namespace

// The settings are hashed field by field, so a setting that affects carving must be listed here or
// changing it would leave old bakes valid.
std::uint64_t NavGeometryHash(const NavGeometry& g, const NavMeshBuildSettings& s) {
  Fnv h;
  h.AddValue(kCarveVersion);
  for (float f :
       {s.cellSize, s.cellHeight, s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope})
    h.AddValue(f);
  // Each count goes in before its contents, which keeps the boundary between vertices and
  // triangles part of the key.
  h.AddValue(g.vertices.size());
  h.Add(g.vertices.data(), g.vertices.size() * sizeof(float));
  h.AddValue(g.triangles.size());
  h.Add(g.triangles.data(), g.triangles.size() * sizeof(int));
  return h.value;
}

std::vector<unsigned char> ReadNavMeshBake(const std::filesystem::path& file, std::uint64_t hash,
                                           std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return why = "there is none yet", std::vector<unsigned char>{};
  Header header;
  Header expected;
  in.read(reinterpret_cast<char*>(&header), sizeof header);
  if (!in || header.magic != kMagic || header.format != kFormat ||
      header.byteOrder != expected.byteOrder || header.dataSize == 0 || header.dataSize > kMaxData)
    return why = "it is damaged or of another format", std::vector<unsigned char>{};
  if (header.geometryHash != hash)
    return why = "the level's geometry has changed since it was baked",
           std::vector<unsigned char>{};
  std::vector<unsigned char> data(static_cast<std::size_t>(header.dataSize));
  in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
  // A short file fails the read, and peek finds bytes left over after the block, so the length
  // must match exactly before the hash is compared.
  if (!in || in.peek() != std::ifstream::traits_type::eof() || HashOf(data) != header.dataHash)
    return why = "it is damaged", std::vector<unsigned char>{};
  return data;
}

bool WriteNavMeshBake(const std::filesystem::path& file, std::uint64_t hash,
                      const std::vector<unsigned char>& data, std::string& why) {
  Header header;
  header.geometryHash = hash;
  header.dataSize = data.size();
  header.dataHash = HashOf(data);
  // One temporary name per process: two runs rebaking at once never share one.
  std::filesystem::path temp = file;
  temp += ".tmp" + std::to_string(::getpid());
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(reinterpret_cast<const char*>(data.data()),
              static_cast<std::streamsize>(data.size()));
    // Closing flushes the buffer, so the test below also sees a write that fails at the last
    // moment, such as on a full disk.
    out.close();
    if (!out) {
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      return why = "it cannot be written there", false;
    }
  }
  std::error_code error;
  // The temporary file sits in the same directory as the target, so the rename stays within one
  // file system and replaces an older bake in one step.
  std::filesystem::rename(temp, file, error);
  if (!error) return true;
  std::filesystem::remove(temp, error);
  return why = "it cannot be written there", false;
}

}  // namespace platform
