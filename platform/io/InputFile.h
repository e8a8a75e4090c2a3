// Reading a file that comes from outside the game (levels, the city, recordings, remote
// configuration, push messages) into memory, refusing one larger than its cap before reading
// it, so a huge file costs neither memory nor time.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace platform::io {

// Plenty for every file the game reads; the shipped ones are a few kilobytes.
inline constexpr std::size_t kMaxInputFileBytes = 4u << 20;

// The whole file, or nullopt with `error` saying why ("cannot be read", "is larger than ...").
std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t maxBytes = kMaxInputFileBytes);

}  // namespace platform::io
