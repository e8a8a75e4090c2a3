/*
 * Turns the argument list into a LaunchOptions or a one-line error. Help and version requests are
 * looked for first and end the parsing; otherwise each option is read in turn, by ParseOption
 * itself or through its helpers for paths and for the screenshot and benchmark settings. An index
 * shared by reference moves past the values they consume. Rules between options are checked once
 * the whole line is read, so the order of the arguments does not matter, and the save folder's
 * default is filled in last. The usage and help texts and the choice of terminal log level live
 * here too.
 */
#include "app/LaunchOptions.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <initializer_list>

namespace app {
namespace {

// Succeeds only when the whole text is one number: "12" passes, while "12x", " 12", "+12" and an
// empty text fail. `out` can change even on failure, as "12x" stores 12 before the end check
// rejects it, so callers must go by the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

// The options that name a file or a folder, by the field they fill.
std::filesystem::path LaunchOptions::*PathOption(const std::string& arg) {
  // The result is a pointer to a member, which lets ParseOption fill whichever path field was
  // named through a single branch. Null means that `arg` is not a path option.
  if (arg == "--save-dir") return &LaunchOptions::saveDir;
  if (arg == "--data-dir") return &LaunchOptions::dataDir;
  if (arg == "--record") return &LaunchOptions::recordFile;
  if (arg == "--replay") return &LaunchOptions::replayFile;
  if (arg == "--remote-config") return &LaunchOptions::remoteConfigFile;
  if (arg == "--push-message") return &LaunchOptions::pushMessageFile;
  if (arg == "--audio-out") return &LaunchOptions::audioOutFile;
  if (arg == "--screenshot") return &LaunchOptions::screenshot;
  return nullptr;
}

std::optional<platform::LogLevel> LogLevelNamed(const std::string& name) {
  if (name == "error") return platform::LogLevel::Error;
  if (name == "warning") return platform::LogLevel::Warning;
  if (name == "info") return platform::LogLevel::Info;
  return std::nullopt;
}

// A name from `names` (any case) or its index.
std::optional<int> NamedIndex(std::string text, std::initializer_list<const char*> names) {
  int n = 0;
  // A text that parses as a number is judged as an index alone: among the four seasons "2" gives
  // 2, and "4" gives nothing without the names being tried.
  if (ParseNumber(text, n)) {
    if (n >= 0 && n < static_cast<int>(names.size())) return n;
    return std::nullopt;
  }
  // Only the input is lowered, so `names` must be given in lower case. The cast to unsigned char
  // is needed because tolower is undefined for negative values other than EOF, which a plain char
  // can hold.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  int i = 0;
  for (const char* name : names) {
    if (text == name) return i;
    ++i;
  }
  return std::nullopt;
}

// The options of --screenshot and --bench-window; false when `arg` is none of them, with
// `error` set when its value is wrong.
bool ParseFrameOption(const std::vector<std::string>& args, std::size_t& i, LaunchOptions& options,
                      std::string& error) {
  const std::string& arg = args[i];
  // Handled ahead of the others because it takes no value; everything below expects one.
  if (arg == "--debug-draw") {
    options.debugDraw = true;
    return true;
  }
  // Serves both as the wording of the error and as the test of ownership: null means the option is
  // not handled here.
  const char* wants = arg == "--size"           ? "WxH, such as 640x360"
                      : arg == "--at"           ? "seconds from 0"
                      : arg == "--bench-window" ? "seconds above 0"
                      : arg == "--weather"      ? "a preset number from 0 to 8"
                      : arg == "--season"       ? "spring, summer, autumn or winter"
                      : arg == "--quality"      ? "low, medium or high"
                                                : nullptr;
  if (!wants) return false;
  if (i + 1 >= args.size()) {
    error = arg + " needs " + wants;
    // True says that the option was recognised, not that it was good; the caller has to look at
    // `error` as well.
    return true;
  }
  const std::string& v = args[++i];
  bool ok = true;
  if (arg == "--size") {
    // "640x360" splits into 640 and 360. A missing half, as in "640x", or a second x, as in
    // "640x360x2", fails because ParseNumber wants the whole piece to be a number.
    const auto x = v.find('x');
    ok = x != std::string::npos && ParseNumber(v.substr(0, x), options.width) &&
         ParseNumber(v.substr(x + 1), options.height) && options.width >= 16 &&
         options.height >= 16 && options.width <= 7680 && options.height <= 4320;
  } else if (arg == "--at" || arg == "--bench-window") {
    double seconds = 0;
    // The comparisons also turn away "nan" and "inf", which from_chars accepts for a double. Zero
    // is fine for --at but not for --bench-window, where benchSeconds above 0 is what marks a
    // benchmark as requested.
    ok = ParseNumber(v, seconds) && seconds >= 0 && seconds < 1e6 && (arg == "--at" || seconds > 0);
    (arg == "--at" ? options.at : options.benchSeconds) = seconds;
  } else if (arg == "--weather") {
    int n = 0;
    ok = ParseNumber(v, n) && n >= 0 && n <= 8;
    options.weather = n;
  } else if (arg == "--season") {
    // Assigned before it is checked, which does no harm: a wrong value sets `error`, and the
    // options are then discarded.
    options.season = NamedIndex(v, {"spring", "summer", "autumn", "winter"});
    ok = options.season.has_value();
  } else {
    options.quality = NamedIndex(v, {"low", "medium", "high"});
    ok = options.quality.has_value();
  }
  if (!ok) error = arg + " needs " + wants + ", not '" + v + "'";
  return true;
}

// Looks at rules between options, so it has to run after the whole line is read. The first broken
// rule supplies the error, and later tests build on the earlier ones.
bool CheckCombination(LaunchOptions& options, std::string& error) {
  const bool framed = !options.screenshot.empty() || options.benchSeconds > 0;
  if (!options.screenshot.empty() && options.benchSeconds > 0) {
    error = "--screenshot and --bench-window cannot be used together";
    return false;
  }
  // Past this point a framed run is known not to drive, so --screenshot together with --record is
  // stopped by the next test.
  if (framed && (options.autoplay || options.headless || !options.replayFile.empty())) {
    error = "--screenshot and --bench-window open a window of their own";
    return false;
  }
  // A replay counts as driving, so --all-levels is accepted beside --replay without --autoplay.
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
  // The optionals are tested for being given, not for their value, so --mode 0 clashes with
  // --all-levels as well.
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
  // Stays null until value() succeeds. fail() dereferences it, so fail() may only be called after
  // that.
  const std::string* v = nullptr;
  // Moves i onto the value, so the caller's loop goes on behind it. `arg` still refers to the
  // option's name, which the messages need.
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
  } else if (arg == "--check-levels") {
    options.checkLevels = true;
  } else if (arg == "--frames") {
    if (!value("a frame count")) return false;
    // A signed number can parse as negative, so "-5" has to be refused by the second test.
    if (!ParseNumber(*v, options.frames) || options.frames < 0)
      return fail("a whole number of frames");
  } else if (arg == "--seed") {
    if (!value("a number")) return false;
    // The seed is unsigned and from_chars takes no minus sign for such a type, so parsing alone
    // rejects "-5".
    if (!ParseNumber(*v, options.seed)) return fail("a whole non-negative number");
  } else if (arg == "--mode" || arg == "--level") {
    int n = 0;
    if (!value("a number")) return false;
    // Modes count from 0 and levels from 1, as they are printed. The upper end depends on the
    // level files and is checked later by CheckStart.
    const int lowest = arg == "--mode" ? 0 : 1;
    if (!ParseNumber(*v, n) || n < lowest)
      return fail(lowest == 0 ? "a mode number from 0" : "a level number from 1");
    (arg == "--mode" ? options.mode : options.level) = n;
  } else if (auto path = PathOption(arg)) {
    // Picks the wording only: --save-dir and --data-dir name folders, the other path options
    // files.
    const bool folder = arg.ends_with("-dir");
    if (!value(folder ? "a folder" : "a file")) return false;
    // An empty path in LaunchOptions means that the option was not given, so an explicit empty
    // value is refused here rather than silently taken as absent.
    if (v->empty()) {
      error = arg + (folder ? " needs a folder" : " needs a file");
      return false;
    }
    options.*path = *v;
  } else if (arg == "--ads") {
    if (!value("complete or skip")) return false;
    if (*v != "complete" && *v != "skip") return fail("complete or skip");
    options.adOutcome = *v;
  } else if (ParseFrameOption(args, i, options, error)) {
    // A recognised option with a wrong value also lands here, and `error` is the one thing that
    // tells the two apart. It must therefore be empty when parsing starts, as it is in
    // RunLauncher.
    return error.empty();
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

// Plain text, not derived from the parser: an option added to ParseOption, PathOption or
// ParseFrameOption has to be added here and in Help by hand.
std::string Usage() {
  return "usage: citybus [--headless] [--frames N] [--seed N] [--save-dir DIR] [--data-dir DIR]\n"
         "               [--mode M] [--level L] [--autoplay] [--all-levels] [--record FILE]\n"
         "               [--replay FILE] [--remote-config FILE] [--push-message FILE]\n"
         "               [--ads complete|skip] [--log-level error|warning|info] [--quiet]\n"
         "               [--debug-draw] [--audio-out FILE.wav]\n"
         "       citybus --screenshot FILE.png [--size WxH] [--mode M --level L] [--at SECONDS]\n"
         "               [--weather N] [--season S] [--quality Q] [--debug-draw]\n"
         "       citybus --bench-window SECONDS [--mode M --level L] [--quality Q]\n"
         "               [--weather N] [--season S]\n"
         "       citybus --check-levels [--data-dir DIR]\n"
         "       citybus --help | --version";
}

std::string Help() {
  // The defaults quoted below are literals as well, such as 600 frames, seed 1 and 3 seconds for
  // --at; they have to follow the initial values in LaunchOptions and the rules in
  // TerminalLogLevel.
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
         "  --replay FILE         drive from inputs recorded in FILE (needs --headless); the\n"
         "                        recording's mode, level and seed are played\n"
         "  --remote-config FILE  the JSON file the update check reads\n"
         "  --push-message FILE   inject the push message in FILE\n"
         "  --ads complete|skip   how a shown ad ends headless (default complete)\n"
         "  --audio-out FILE.wav  write the run's whole mix to FILE.wav (44.1 kHz, 16-bit stereo)\n"
         "  --log-level LEVEL     lowest log level on the terminal: error, warning or info\n"
         "                        (default warning when the autopilot drives, else info)\n"
         "  --quiet               only errors and results on the terminal\n"
         "  --debug-draw          draw the physics colliders over the models\n"
         "  --screenshot FILE     save one window frame as a PNG and stop: the level of --mode\n"
         "                        and --level after the autopilot played it --at seconds\n"
         "                        (default 3), else the menu\n"
         "  --size WxH            the screenshot's size (default 1280x720)\n"
         "  --weather N           weather preset 0 to 8 in the screenshot or the benchmark\n"
         "  --season S            spring, summer, autumn or winter in the screenshot or the\n"
         "                        benchmark\n"
         "  --quality Q           low, medium or high quality in the screenshot, or the only\n"
         "                        one the window benchmark measures\n"
         "  --bench-window S      drive the busiest level (or the chosen one) S seconds in a\n"
         "                        1280x720 window per quality level and print its figures\n"
         "  --check-levels        read every level file and the city file, one line per\n"
         "                        problem; exit 1 when any file is refused\n"
         "  -h, --help            print this help\n"
         "  --version             print the version\n\n"
         "The full log is kept in citybus.log in the save folder.\n";
}

// The order of the tests sets the precedence: --quiet outranks --log-level, which outranks the
// default. With --quiet --log-level info the result is Error.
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
  // An empty HOME is treated like a missing one; joined as it stands it would give a path relative
  // to the working directory.
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "citybus";
  return "citybus-data";
}

std::optional<LaunchOptions> ParseLaunchOptions(const std::vector<std::string>& args,
                                                std::string& error) {
  LaunchOptions options;
  // Asking for help or the version answers that alone, whatever else the line holds.
  for (const std::string& arg : args) {
    // Each flag keeps its earlier value through the "or", so a later argument cannot clear it.
    options.help = options.help || arg == "--help" || arg == "-h";
    options.version = options.version || arg == "--version";
  }
  // Leaves before the other arguments are parsed, so "--help --bogus" is no error. The save folder
  // is still empty in this result, and only the two flags are meaningful.
  if (options.help || options.version) return options;
  // For "--frames 100 --quiet", ParseOption moves i from 0 to 1 while reading the count, and the
  // loop's own step then reaches --quiet at 2. An option given twice is simply read twice, so the
  // later value stands.
  for (std::size_t i = 0; i < args.size(); ++i)
    if (!ParseOption(args, i, options, error)) return std::nullopt;
  if (!CheckCombination(options, error)) return std::nullopt;
  // Filled in only when no folder was named, so the environment is not consulted otherwise. An
  // empty dataDir is left as it is for CheckStart to resolve.
  if (options.saveDir.empty()) options.saveDir = DefaultSaveDir();
  return options;
}

}  // namespace app
