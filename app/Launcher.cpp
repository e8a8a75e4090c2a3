#include "app/Launcher.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>

#include "app/Autoplay.h"
#include "app/LaunchOptions.h"
#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/messaging/MessagingClient.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/window/RunWindow.h"
#include "scenes/BuildList.h"
#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"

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

int RunFrames(platform::Engine& engine, const LaunchOptions& options, std::ostream& out) {
  auto wallStart = std::chrono::steady_clock::now();
  engine.LoadSceneNow(0);
  long frames = 0;
  for (; frames < options.frames && !engine.application().quitRequested(); ++frames) engine.Step();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  out << "frames: " << frames << ", simulated seconds: " << Fixed3(engine.time().time)
      << ", wall seconds: " << Fixed3(wall) << "\n";
  return 0;
}

// Exit code 0 only when every level played was completed.
int RunDriven(platform::Engine& engine, const LaunchOptions& options, std::ostream& out,
              std::ostream& err) {
  AutoplayOptions autoplay;
  autoplay.allLevels = options.allLevels;
  autoplay.dataDir = scenes::DefaultDataDir();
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
  // A refused file fails the run even when the levels played were all completed.
  const bool filesGood = scenes::SharedLevelCatalogue(autoplay.dataDir).refusedFiles == 0 &&
                         !scenes::SharedCityCheck(autoplay.dataDir).refused;
  return all && filesGood ? 0 : 1;
}

int Run(const LaunchOptions& options, std::ostream& out, std::ostream& err) {
  platform::PreferenceStore prefs(options.saveDir / "prefs.db");
  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  platform::Engine engine(engineOptions);
  engine.SetPrefs(&prefs);
  ConfigureServices(engine, options);
  const bool driven = options.autoplay || !options.replayFile.empty();
  const bool windowed = !options.headless && platform::DisplayAvailable();
  scenes::RegisterBuildList(engine);
  if (driven) return RunDriven(engine, options, out, err);
  if (windowed) {
    engine.LoadSceneNow(0);
    // No window could open (it says why): the run carries on headless.
    if (platform::RunWindow(engine) == 0) {
      prefs.Save();
      return 0;
    }
  }
  return RunFrames(engine, options, out);
}

}  // namespace

int RunLauncher(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  auto options = ParseLaunchOptions(args, error);
  if (!options) {
    err << "citybus: " << error << "\n" << Usage() << "\n";
    return 2;
  }
  return Run(*options, out, err);
}

}  // namespace app
