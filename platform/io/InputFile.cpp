#include "platform/io/InputFile.h"

#include <fstream>

namespace platform::io {

std::optional<std::string> ReadInputFile(const std::filesystem::path& file, std::string& error,
                                         std::size_t maxBytes) {
  std::error_code ec;
  if (std::filesystem::is_directory(file, ec)) {
    error = "is a folder, not a file";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    error = "cannot be read";
    return std::nullopt;
  }
  // Read at most one byte past the cap: the size of a pipe or special file is not known ahead.
  std::string text;
  char buffer[65536];
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<std::size_t>(in.gcount()));
    if (text.size() > maxBytes) {
      error = "is larger than " + std::to_string(maxBytes >> 20) + " MB";
      return std::nullopt;
    }
  }
  if (in.bad()) {
    error = "cannot be read";
    return std::nullopt;
  }
  return text;
}

}  // namespace platform::io
