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

// The options that name a file, by the field they fill.
std::filesystem::path LaunchOptions::*FileOption(const std::string& arg) {
  if (arg == "--record") return &LaunchOptions::recordFile;
  if (arg == "--replay") return &LaunchOptions::replayFile;
  if (arg == "--remote-config") return &LaunchOptions::remoteConfigFile;
  if (arg == "--push-message") return &LaunchOptions::pushMessageFile;
  return nullptr;
}

bool CheckCombination(LaunchOptions& options, std::string& error) {
  const bool driving = options.autoplay || !options.replayFile.empty();
  if ((options.allLevels || !options.recordFile.empty()) && !driving) {
    error = "--all-levels and --record need --autoplay";
    return false;
  }
  if (!options.replayFile.empty() && !options.recordFile.empty()) {
    error = "--record and --replay cannot be used together";
    return false;
  }
  if (driving && !options.headless) {
    error = "--autoplay and --replay need --headless";
    return false;
  }
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: citybus [--headless] [--frames N] [--seed N] [--save-dir DIR] [--autoplay]\n"
         "               [--all-levels] [--record FILE] [--replay FILE] [--remote-config FILE]\n"
         "               [--push-message FILE] [--ads complete|skip]";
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
    } else if (arg == "--autoplay") {
      options.autoplay = true;
    } else if (arg == "--all-levels") {
      options.allLevels = true;
    } else if (auto file = FileOption(arg)) {
      const std::string* v = value("a file");
      if (!v) return std::nullopt;
      if (v->empty()) {
        error = arg + " needs a file";
        return std::nullopt;
      }
      options.*file = *v;
    } else if (arg == "--ads") {
      const std::string* v = value("complete or skip");
      if (!v) return std::nullopt;
      if (*v != "complete" && *v != "skip") {
        error = "--ads needs complete or skip, not '" + *v + "'";
        return std::nullopt;
      }
      options.adOutcome = *v;
    } else {
      error = "unknown option '" + arg + "'";
      return std::nullopt;
    }
  }
  if (!CheckCombination(options, error)) return std::nullopt;
  if (options.saveDir.empty()) options.saveDir = DefaultSaveDir();
  return options;
}

}  // namespace app
