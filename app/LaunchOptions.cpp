#include "app/LaunchOptions.h"

#include <charconv>
#include <cstdlib>

namespace app {
namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string Usage() {
  return "usage: citybus [--headless] [--frames N] [--seed N] [--save-dir DIR]";
}

std::filesystem::path DefaultSaveDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "citybus";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "citybus";
  return "citybus-data";
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  LaunchOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    auto value = [&](const char* what) -> const std::string* {
      if (i + 1 < args.size()) return &args[++i];
      error = arg + " needs " + what;
      return nullptr;
    };
    if (arg == "--headless") {
      options.headless = true;
    } else if (arg == "--frames") {
      const std::string* v = value("a frame count");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, options.frames) || options.frames < 0) {
        error = "--frames needs a whole number of frames, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--seed") {
      const std::string* v = value("a number");
      if (!v) return std::nullopt;
      if (!ParseNumber(*v, options.seed)) {
        error = "--seed needs a whole non-negative number, not '" + *v + "'";
        return std::nullopt;
      }
    } else if (arg == "--save-dir") {
      const std::string* v = value("a folder");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = "--save-dir needs a folder";
        return std::nullopt;
      }
      options.saveDir = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (options.saveDir.empty()) options.saveDir = DefaultSaveDir();
  return options;
}

}  // namespace app
