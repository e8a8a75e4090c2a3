// The command line, one argument per input line: a refused line gives one error of one line;
// options that parse, written back as arguments, parse to the same options.
#include <sstream>

#include "FuzzSupport.h"
#include "app/LaunchOptions.h"

namespace {

// The text is cut at line feeds, so no argument can carry a line break into an error that quotes
// it. A blank line still counts: "a", a blank line and "b" give three arguments, the middle one
// empty.
std::vector<std::string> Arguments(const std::string& text) {
  std::vector<std::string> args;
  std::istringstream in(text);
  // The size is tested after the read, so a 65th line is read but not kept.
  for (std::string arg; std::getline(in, arg) && args.size() < 64;) args.push_back(arg);
  return args;
}

// The options a driven or headless run takes, as arguments; the window-only ones are left out.
std::vector<std::string> Written(const app::LaunchOptions& o) {
  std::vector<std::string> args;
  auto flag = [&](bool on, const char* name) {
    if (on) args.push_back(name);
  };
  auto value = [&](const char* name, const std::string& v) {
    args.push_back(name);
    args.push_back(v);
  };
  flag(o.help, "--help");
  flag(o.version, "--version");
  flag(o.checkLevels, "--check-levels");
  flag(o.headless, "--headless");
  flag(o.autoplay, "--autoplay");
  flag(o.allLevels, "--all-levels");
  flag(o.quiet, "--quiet");
  value("--frames", std::to_string(o.frames));
  value("--seed", std::to_string(o.seed));
  value("--save-dir", o.saveDir.string());
  if (!o.dataDir.empty()) value("--data-dir", o.dataDir.string());
  // This tests for presence, not for the number, so a mode of 0 is written too.
  if (o.mode) value("--mode", std::to_string(*o.mode));
  if (o.level) value("--level", std::to_string(*o.level));
  // Only the first entry spells out std::pair; the loop takes its element type from it, and the
  // other braces convert to that type.
  for (auto [name, path] : {std::pair{"--record", &o.recordFile},
                            {"--replay", &o.replayFile},
                            {"--remote-config", &o.remoteConfigFile},
                            {"--push-message", &o.pushMessageFile}})
    if (!path->empty()) value(name, path->string());
  value("--ads", o.adOutcome);
  if (o.logLevel) value("--log-level", platform::ToString(*o.logLevel));
  return args;
}

// A new option for these runs belongs both here and in Written. Left out here, a lost value would
// pass unnoticed; left out of Written alone, a value other than the default would fail the
// comparison.
bool Same(const app::LaunchOptions& a, const app::LaunchOptions& b) {
  return a.help == b.help && a.version == b.version && a.checkLevels == b.checkLevels &&
         a.headless == b.headless && a.frames == b.frames && a.seed == b.seed &&
         a.saveDir == b.saveDir && a.dataDir == b.dataDir && a.autoplay == b.autoplay &&
         a.allLevels == b.allLevels && a.mode == b.mode && a.level == b.level &&
         a.recordFile == b.recordFile && a.replayFile == b.replayFile &&
         a.remoteConfigFile == b.remoteConfigFile && a.pushMessageFile == b.pushMessageFile &&
         a.adOutcome == b.adOutcome && a.logLevel == b.logLevel && a.quiet == b.quiet;
}

// Written has no argument for these, so an input that sets one skips the round trip. Options
// without an empty state count as set when they differ from a default-constructed value.
bool WindowOnly(const app::LaunchOptions& o) {
  const app::LaunchOptions plain;
  return !o.screenshot.empty() || o.benchSeconds > 0 || o.width != plain.width ||
         o.height != plain.height || o.at != plain.at || o.weather || o.season || o.quality ||
         o.debugDraw;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
  std::string error;
  const auto options = app::ParseLaunchOptions(Arguments(fuzz::Text(data, size)), error);
  if (!options) {
    FUZZ_CHECK(!error.empty() && error.find('\n') == std::string::npos);
    return 0;
  }
  if (WindowOnly(*options)) return 0;
  const auto back = app::ParseLaunchOptions(Written(*options), error);
  // The first operand guards the dereference: if the second parse refuses the arguments, the check
  // fails before Same runs.
  FUZZ_CHECK(back && Same(*back, *options));
  return 0;
}
