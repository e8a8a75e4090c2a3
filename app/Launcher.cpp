#include "app/Launcher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Autoplay.h"
#include "app/LaunchOptions.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/messaging/MessagingClient.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/window/RunWindow.h"
#include "scenes/BuildList.h"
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

  out << "frames: " << frames << ", simulated seconds: " << Fixed3(engine.time().time)
      << ", wall seconds: " << Fixed3(wall) << "\n";
  return 0;
}

// Exit code 0 only when every level played was completed.
int RunDriven(platform::Engine& engine, const LaunchOptions& options, bool progress,
              std::ostream& out, std::ostream& err) {
  AutoplayOptions autoplay;
  autoplay.allLevels = options.allLevels;
  autoplay.dataDir = options.dataDir;
  autoplay.progress = progress && !options.quiet;
  if (!options.replayFile.empty()) {
    std::string error;
    auto recording = DriveRecording::Load(options.replayFile, error);
    if (!recording) {
      err << "citybus: --replay: " << error << "\n";
      return 2;
    }
    autoplay.replay = std::make_shared<const DriveRecording>(std::move(*recording));
  }
  DriveRecording recorded;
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
      !results.empty() &&
      std::all_of(results.begin(), results.end(), [](const LevelResult& r) { return r.completed; });
  return all ? 0 : 1;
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
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(options.dataDir);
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

int Run(const LaunchOptions& options, bool outIsTerminal, std::ostream& out, std::ostream& err) {
  const auto logFile = OpenLogFile(options.saveDir);
  platform::Log::Info("Data folder: " + options.dataDir.string());
  platform::PreferenceStore prefs(options.saveDir / "prefs.db");
  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  platform::Engine engine(engineOptions);
  engine.SetPrefs(&prefs);
  ConfigureServices(engine, options);
  SelectLevel(options);
  const bool driven = options.autoplay || !options.replayFile.empty();
  scenes::RegisterBuildList(engine, options.dataDir);
  if (driven) return RunDriven(engine, options, outIsTerminal, out, err);
  if (!options.headless && !platform::DisplayAvailable())
    err << "citybus: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless for "
        << options.frames << " frames\n";
  if (!options.headless && platform::DisplayAvailable()) {
    LoadFirstScene(engine, options);
    // No window could open (it says why): the run carries on headless.
    if (platform::RunWindow(engine) == 0) {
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
  if (!CheckStart(*options, error)) {
    err << "citybus: " << error << "\n";
    return 2;
  }
  TerminalLevel terminal(TerminalLogLevel(*options));
  return Run(*options, outIsTerminal, out, err);
}

}  // namespace app
