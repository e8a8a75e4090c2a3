#include "app/Launcher.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <memory>

#include "app/AudioCapture.h"
#include "app/Autoplay.h"
#include "app/LaunchOptions.h"
#include "app/LevelCheck.h"
#include "app/StoredQuality.h"
#include "app/WindowShot.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/messaging/MessagingClient.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/window/RunWindow.h"
#include "scenes/BuildList.h"
#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"
#include "state/GameConfiguration.h"

namespace app {
namespace {

std::string Fixed3(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

// The stand-ins' settings that the command line gives.
void ConfigureServices(platform::Engine& engine, const LaunchOptions& options) {
  auto& ads = engine.system<platform::ads::AdMediation>();
  platform::ads::AdMediationSettings settings = ads.settings();
  settings.headlessOutcome = options.adOutcome == "skip" ? platform::ads::ShowOutcome::Skip
                                                         : platform::ads::ShowOutcome::Complete;
  ads.Configure(settings);
  if (!options.remoteConfigFile.empty())
    engine.system<platform::remoteconfig::RemoteConfigClient>().SetConfigFile(
        options.remoteConfigFile);
  if (!options.pushMessageFile.empty())
    engine.system<platform::messaging::MessagingClient>().InjectMessageFile(
        options.pushMessageFile);
}

// The splash, or the chosen level directly: the splash scene still comes first for a few
// frames, as it creates the controllers that live for the whole run.
void LoadFirstScene(platform::Engine& engine, const LaunchOptions& options) {
  ApplyStoredQuality(engine);
  engine.LoadSceneNow(0);
  if (!options.mode && !options.level) return;
  engine.RunFrames(3);
  engine.LoadSceneNow(scenes::kGameplaySceneIndex);
}

int RunFrames(platform::Engine& engine, const LaunchOptions& options, std::ostream& out) {
  auto wallStart = std::chrono::steady_clock::now();
  LoadFirstScene(engine, options);
  long frames = 0;
  for (; frames < options.frames && !engine.application().quitRequested(); ++frames) engine.Step();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  // Out at once, before the teardown: a cold-start benchmark reads it as the frame's end.
  out << "frames: " << frames << ", simulated seconds: " << Fixed3(engine.time().time)
      << ", wall seconds: " << Fixed3(wall) << std::endl;
  return 0;
}

// Exit code 0 only when every level played was completed.
int RunDriven(platform::Engine& engine, const LaunchOptions& options,
              std::shared_ptr<const DriveRecording> replay, bool progress, std::ostream& out,
              std::ostream& err) {
  AutoplayOptions autoplay;
  autoplay.allLevels = options.allLevels;
  autoplay.dataDir = options.dataDir;
  autoplay.progress = progress && !options.quiet;
  autoplay.replay = std::move(replay);
  DriveRecording recorded;
  recorded.header.seed = options.seed;
  if (!options.recordFile.empty()) autoplay.record = &recorded;

  const auto results = RunAutoplay(engine, autoplay, out);
  engine.prefs().Save();
  if (!options.recordFile.empty()) {
    std::string error;
    if (!recorded.Save(options.recordFile, error)) {
      err << "citybus: --record: " << error << "\n";
      return 1;
    }
  }
  const bool all =
      !results.empty() && std::all_of(results.begin(), results.end(), [](const LevelResult& r) {
        return r.completed && r.divergedAt < 0;
      });
  // A refused file fails the run even when the levels played were all completed.
  const bool filesGood = scenes::SharedLevelCatalogue(autoplay.dataDir).refusedFiles == 0 &&
                         !scenes::SharedCityCheck(autoplay.dataDir).refused;
  return all && filesGood ? 0 : 1;
}

// A file the run will read: there, a file, and readable.
bool CheckInputFile(const char* option, const std::filesystem::path& file, std::string& error) {
  std::error_code e;
  if (!std::filesystem::exists(file, e)) {
    error = std::string(option) + " " + file.string() + ": no such file";
  } else if (!std::filesystem::is_regular_file(file, e)) {
    error = std::string(option) + " " + file.string() + ": not a file";
  } else if (!std::ifstream(file)) {
    error = std::string(option) + " " + file.string() + ": cannot be read";
  } else {
    return true;
  }
  return false;
}

// A file the run will write at its end: its folder exists, so a whole run is not lost to a
// typing mistake.
bool CheckOutputFile(const char* option, const std::filesystem::path& file, std::string& error) {
  std::error_code e;
  const std::filesystem::path folder = file.has_parent_path() ? file.parent_path() : ".";
  if (std::filesystem::is_directory(file, e)) {
    error = std::string(option) + " " + file.string() + ": is a folder";
  } else if (!std::filesystem::is_directory(folder, e)) {
    error = std::string(option) + " " + file.string() + ": no folder " + folder.string();
  } else if (::access(folder.c_str(), W_OK) != 0) {
    error = std::string(option) + " " + file.string() + ": the folder cannot be written";
  } else {
    return true;
  }
  return false;
}

std::string LevelName(int mode, int level) {
  return level == RecordingHeader::kAllLevels
             ? std::string("every level")
             : "mode " + std::to_string(mode) + " level " + std::to_string(level + 1);
}

// The recording, read once; the run plays its mode, level and seed. Other choices on the
// command line that contradict it are an error.
bool CheckReplay(LaunchOptions& options, std::shared_ptr<const DriveRecording>& replay,
                 std::ostream& err, std::string& error) {
  if (options.replayFile.empty()) return true;
  auto recording = DriveRecording::Load(options.replayFile, error);
  if (!recording) {
    error = "--replay: " + error;
    return false;
  }
  const RecordingHeader& h = recording->header;
  const bool every = h.level == RecordingHeader::kAllLevels;
  const bool asked = options.allLevels || options.mode || options.level;
  const int mode = options.mode.value_or(h.mode);
  const int level = options.allLevels ? RecordingHeader::kAllLevels
                                      : options.level.value_or(every ? 1 : h.level + 1) - 1;
  if (asked && (every != options.allLevels || (!every && (mode != h.mode || level != h.level)))) {
    error = "--replay " + options.replayFile.string() + " was recorded on " +
            LevelName(h.mode, h.level) + ", not on " + LevelName(mode, level);
    return false;
  }
  if (h.version != CITYBUS_VERSION)
    err << "citybus: --replay " << options.replayFile.string() << " was recorded with version "
        << h.version << "; this is " << CITYBUS_VERSION << " and may play it differently\n";
  options.allLevels = every;
  if (!every) {
    options.mode = h.mode;
    options.level = h.level + 1;
  }
  options.seed = h.seed;
  replay = std::make_shared<const DriveRecording>(std::move(*recording));
  return true;
}

// Every file and folder the options name, checked before the run starts.
bool CheckFiles(LaunchOptions& options, std::shared_ptr<const DriveRecording>& replay,
                std::ostream& err, std::string& error) {
  if (!options.remoteConfigFile.empty() &&
      !CheckInputFile("--remote-config", options.remoteConfigFile, error))
    return false;
  if (!options.pushMessageFile.empty() &&
      !CheckInputFile("--push-message", options.pushMessageFile, error))
    return false;
  if (!options.recordFile.empty() && !CheckOutputFile("--record", options.recordFile, error))
    return false;
  if (!options.screenshot.empty() && !CheckOutputFile("--screenshot", options.screenshot, error))
    return false;
  if (!options.audioOutFile.empty() && !CheckOutputFile("--audio-out", options.audioOutFile, error))
    return false;
  return CheckReplay(options, replay, err, error);
}

// The data folder and the level that --mode and --level chose exist; false with `error` set
// otherwise. Checked before anything is opened, so a mistyped line leaves no trace.
bool CheckStart(LaunchOptions& options, std::string& error) {
  if (options.dataDir.empty()) {
    options.dataDir = scenes::DefaultDataDir();
  } else if (std::error_code e; !std::filesystem::is_directory(options.dataDir / "levels", e)) {
    error = "--data-dir " + options.dataDir.string() + " holds no levels folder";
    return false;
  }
  if (!options.mode && !options.level) return true;
  const int mode = options.mode.value_or(0);
  const int level = options.level.value_or(1);
  const scenes::LevelCatalogue& catalogue = scenes::SharedLevelCatalogue(options.dataDir);
  const int modes = static_cast<int>(catalogue.modes.size());
  if (mode >= modes) {
    error =
        "--mode " + std::to_string(mode) + ": there are modes 0 to " + std::to_string(modes - 1);
    return false;
  }
  const int levels =
      static_cast<int>(catalogue.modes[static_cast<std::size_t>(mode)].levels.size());
  if (level > levels) {
    error = "--level " + std::to_string(level) + ": mode " + std::to_string(mode) +
            " has levels 1 to " + std::to_string(levels);
    return false;
  }
  return true;
}

// Writes the level that --mode and --level chose as the selected one, as the menu would.
void SelectLevel(const LaunchOptions& options) {
  if (!options.mode && !options.level) return;
  const int mode = options.mode.value_or(0);
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::SelectedModeKey, mode);
  GameConfiguration::SetIntegerKeyValue(std::to_string(mode) + GameConfiguration::SelectedLevelKey,
                                        options.level.value_or(1) - 1);
}

// The previous run's log is kept beside the new one.
std::unique_ptr<platform::FileLogSink> OpenLogFile(const std::filesystem::path& saveDir) {
  std::error_code error;
  std::filesystem::create_directories(saveDir, error);
  const std::filesystem::path file = saveDir / "citybus.log";
  std::filesystem::rename(file, saveDir / "citybus.log.1", error);
  return std::make_unique<platform::FileLogSink>(file);
}

// A screenshot or a benchmark plays on a fresh store of its own, so it never touches the
// player's progress.
int RunFramed(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  const auto prefs = platform::PreferenceStore::InMemory();
  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  platform::Engine engine(engineOptions);
  engine.SetPrefs(prefs.get());
  ConfigureServices(engine, options);
  SelectLevel(options);
  scenes::RegisterBuildList(engine, options.dataDir);
  if (!platform::DisplayAvailable()) {
    err << "citybus: no display (DISPLAY and WAYLAND_DISPLAY are unset) for a window\n";
    return 1;
  }
  return options.screenshot.empty() ? RunBenchWindow(engine, options, out, err)
                                    : RunScreenshot(engine, options, err);
}

int Run(const LaunchOptions& options, std::shared_ptr<const DriveRecording> replay,
        bool outIsTerminal, std::ostream& out, std::ostream& err) {
  if (!options.screenshot.empty() || options.benchSeconds > 0) return RunFramed(options, out, err);
  const auto logFile = OpenLogFile(options.saveDir);
  platform::Log::Info("Data folder: " + options.dataDir.string());
  platform::PreferenceStore prefs(options.saveDir / "prefs.db");
  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  // Headless, nobody sees the run, and only a WAV file hears it.
  engineOptions.seen = !options.headless && platform::DisplayAvailable();
  engineOptions.heard = engineOptions.seen || !options.audioOutFile.empty();
  platform::Engine engine(engineOptions);
  engine.SetPrefs(&prefs);
  const AudioCapture audio(engine, options.audioOutFile);
  ConfigureServices(engine, options);
  SelectLevel(options);
  const bool driven = options.autoplay || !options.replayFile.empty();
  scenes::RegisterBuildList(engine, options.dataDir);
  if (driven) return RunDriven(engine, options, std::move(replay), outIsTerminal, out, err);
  if (!options.headless && !platform::DisplayAvailable())
    err << "citybus: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless for "
        << options.frames << " frames\n";
  if (!options.headless && platform::DisplayAvailable()) {
    LoadFirstScene(engine, options);
    // No window could open (it says why): the run carries on headless.
    platform::WindowOptions window;
    window.debugDraw = options.debugDraw;
    if (platform::RunWindow(engine, window) == 0) {
      prefs.Save();
      return 0;
    }
  }
  return RunFrames(engine, options, out);
}

// The terminal shows what the options ask for while the launcher runs, and all it did before.
class TerminalLevel {
 public:
  explicit TerminalLevel(platform::LogLevel lowest) { platform::Log::SetTerminalLevel(lowest); }
  ~TerminalLevel() { platform::Log::SetTerminalLevel(platform::LogLevel::Info); }
  TerminalLevel(const TerminalLevel&) = delete;
  TerminalLevel& operator=(const TerminalLevel&) = delete;
};

}  // namespace

int RunLauncher(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
                bool outIsTerminal) {
  std::string error;
  auto options = ParseLaunchOptions(args, error);
  if (!options) {
    err << "citybus: " << error << "\n" << Usage() << "\n";
    return 2;
  }
  if (options->help) {
    out << Help();
    return 0;
  }
  if (options->version) {
    out << "citybus " << CITYBUS_VERSION << "\n";
    return 0;
  }
  std::shared_ptr<const DriveRecording> replay;
  if (!CheckFiles(*options, replay, err, error) || !CheckStart(*options, error)) {
    err << "citybus: " << error << "\n";
    return 2;
  }
  TerminalLevel terminal(TerminalLogLevel(*options));
  if (options->checkLevels) return CheckLevels(options->dataDir, out);
  return Run(*options, std::move(replay), outIsTerminal, out, err);
}

}  // namespace app
