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

// The options that name a file or a folder, by the field they fill.
std::filesystem::path LaunchOptions::*PathOption(const std::string& arg) {
  if (arg == "--save-dir") return &LaunchOptions::saveDir;
  if (arg == "--data-dir") return &LaunchOptions::dataDir;
  if (arg == "--record") return &LaunchOptions::recordFile;
  if (arg == "--replay") return &LaunchOptions::replayFile;
  if (arg == "--remote-config") return &LaunchOptions::remoteConfigFile;
  if (arg == "--push-message") return &LaunchOptions::pushMessageFile;
  if (arg == "--audio-out") return &LaunchOptions::audioOutFile;
  return nullptr;
}

std::optional<platform::LogLevel> LogLevelNamed(const std::string& name) {
  if (name == "error") return platform::LogLevel::Error;
  if (name == "warning") return platform::LogLevel::Warning;
  if (name == "info") return platform::LogLevel::Info;
  return std::nullopt;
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
  if (options.allLevels && (options.mode || options.level)) {
    error = "--all-levels cannot be used with --mode or --level";
    return false;
  }
  return true;
}

// Reads the option at args[i] (and its value, advancing i); false with `error` set when it is
// not one of ours or its value is wrong.
bool ParseOption(const std::vector<std::string>& args, std::size_t& i, LaunchOptions& options,
                 std::string& error) {
  const std::string& arg = args[i];
  const std::string* v = nullptr;
  auto value = [&](const char* what) {
    if (i + 1 < args.size()) {
      v = &args[++i];
      return true;
    }
    error = arg + " needs " + what;
    return false;
  };
  auto fail = [&](const std::string& what) {
    error = arg + " needs " + what + ", not '" + *v + "'";
    return false;
  };
  if (arg == "--headless") {
    options.headless = true;
  } else if (arg == "--autoplay") {
    options.autoplay = true;
  } else if (arg == "--all-levels") {
    options.allLevels = true;
  } else if (arg == "--quiet") {
    options.quiet = true;
  } else if (arg == "--frames") {
    if (!value("a frame count")) return false;
    if (!ParseNumber(*v, options.frames) || options.frames < 0)
      return fail("a whole number of frames");
  } else if (arg == "--seed") {
    if (!value("a number")) return false;
    if (!ParseNumber(*v, options.seed)) return fail("a whole non-negative number");
  } else if (arg == "--mode" || arg == "--level") {
    int n = 0;
    if (!value("a number")) return false;
    const int lowest = arg == "--mode" ? 0 : 1;
    if (!ParseNumber(*v, n) || n < lowest)
      return fail(lowest == 0 ? "a mode number from 0" : "a level number from 1");
    (arg == "--mode" ? options.mode : options.level) = n;
  } else if (auto path = PathOption(arg)) {
    const bool folder = arg.ends_with("-dir");
    if (!value(folder ? "a folder" : "a file")) return false;
    if (v->empty()) {
      error = arg + (folder ? " needs a folder" : " needs a file");
      return false;
    }
    options.*path = *v;
  } else if (arg == "--ads") {
    if (!value("complete or skip")) return false;
    if (*v != "complete" && *v != "skip") return fail("complete or skip");
    options.adOutcome = *v;
  } else if (arg == "--log-level") {
    if (!value("error, warning or info")) return false;
    options.logLevel = LogLevelNamed(*v);
    if (!options.logLevel) return fail("error, warning or info");
  } else {
    error = "unknown option '" + arg + "'";
    return false;
  }
  return true;
}

}  // namespace

std::string Usage() {
  return "usage: citybus [--headless] [--frames N] [--seed N] [--save-dir DIR] [--data-dir DIR]\n"
         "               [--mode M] [--level L] [--autoplay] [--all-levels] [--record FILE]\n"
         "               [--replay FILE] [--remote-config FILE] [--push-message FILE]\n"
         "               [--ads complete|skip] [--log-level error|warning|info] [--quiet]\n"
         "               [--audio-out FILE.wav]\n"
         "       citybus --help | --version";
}

std::string Help() {
  return Usage() +
         "\n\n"
         "Plays citybus in a window where a display exists; headless otherwise.\n\n"
         "  --headless            run without a window, in fixed 1/60 s frames\n"
         "  --frames N            headless frames to run (default 600)\n"
         "  --seed N              seed of the game's randomness (default 1)\n"
         "  --save-dir DIR        folder of the saved progress and the log file\n"
         "  --data-dir DIR        folder holding levels/ (default: the shipped one)\n"
         "  --mode M, --level L   start level L (from 1) of mode M (from 0) directly\n"
         "  --autoplay            the autopilot drives the selected level (needs --headless)\n"
         "  --all-levels          the autopilot drives every level, one result line each\n"
         "  --record FILE         write the driver's inputs to FILE\n"
         "  --replay FILE         drive from inputs recorded in FILE (needs --headless)\n"
         "  --remote-config FILE  the JSON file the update check reads\n"
         "  --push-message FILE   inject the push message in FILE\n"
         "  --ads complete|skip   how a shown ad ends headless (default complete)\n"
         "  --audio-out FILE.wav  write the run's whole mix to FILE.wav (44.1 kHz, 16-bit stereo)\n"
         "  --log-level LEVEL     lowest log level on the terminal: error, warning or info\n"
         "                        (default warning when the autopilot drives, else info)\n"
         "  --quiet               only errors and results on the terminal\n"
         "  -h, --help            print this help\n"
         "  --version             print the version\n\n"
         "The full log is kept in citybus.log in the save folder.\n";
}

platform::LogLevel TerminalLogLevel(const LaunchOptions& options) {
  if (options.quiet) return platform::LogLevel::Error;
  if (options.logLevel) return *options.logLevel;
  const bool driven = options.autoplay || !options.replayFile.empty();
  return driven ? platform::LogLevel::Warning : platform::LogLevel::Info;
}

std::filesystem::path DefaultSaveDir() {
  // A relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME");
      xdg && *xdg && std::filesystem::path(xdg).is_absolute())
    return std::filesystem::path(xdg) / "citybus";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "citybus";
  return "citybus-data";
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  LaunchOptions options;
  // Asking for help or the version answers that alone, whatever else the line holds.
  for (const std::string& arg : args) {
    options.help = options.help || arg == "--help" || arg == "-h";
    options.version = options.version || arg == "--version";
  }
  if (options.help || options.version) return options;
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!ParseOption(args, i, options, error)) return std::nullopt;
  if (!CheckCombination(options, error)) return std::nullopt;
  if (options.saveDir.empty()) options.saveDir = DefaultSaveDir();
  return options;
}

}  // namespace app
