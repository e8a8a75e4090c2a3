#include "app/Launcher.h"

#include <chrono>
#include <cstdio>

#include "app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "scenes/BuildList.h"

namespace app {
namespace {

std::string Fixed3(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.3f", v);
  return buf;
}

int RunHeadless(const LaunchOptions& options, std::ostream& out) {
  platform::PreferenceStore prefs(options.saveDir / "prefs.db");
  platform::EngineOptions engineOptions;
  engineOptions.seed = options.seed;
  platform::Engine engine(engineOptions);
  engine.SetPrefs(&prefs);
  scenes::RegisterBuildList(engine);

  auto wallStart = std::chrono::steady_clock::now();
  engine.LoadSceneNow(0);
  long frames = 0;
  for (; frames < options.frames && !engine.application().quitRequested(); ++frames) engine.Step();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  out << "frames: " << frames << ", simulated seconds: " << Fixed3(engine.time().time)
      << ", wall seconds: " << Fixed3(wall) << "\n";
  return 0;
}

}  // namespace

int RunLauncher(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  std::string error;
  auto options = ParseLaunchOptions(args, error);
  if (!options) {
    err << "citybus: " << error << "\n" << Usage() << "\n";
    return 2;
  }
  return RunHeadless(*options, out);
}

}  // namespace app
