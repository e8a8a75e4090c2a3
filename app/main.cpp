// The citybus launcher: builds the engine and the scene list, then runs headless.
#include <chrono>
#include <cstdio>
#include <iostream>

#include "app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "scenes/BuildList.h"

int main(int argc, char** argv) {
  std::string error;
  auto options = app::ParseLaunchOptions({argv + 1, argv + argc}, error);
  if (!options) {
    std::cerr << "citybus: " << error << "\n" << app::Usage() << "\n";
    return 2;
  }

  platform::PreferenceStore prefs(options->saveDir / "prefs.db");
  platform::EngineOptions engineOptions;
  engineOptions.seed = options->seed;
  platform::Engine engine(engineOptions);
  engine.SetPrefs(&prefs);
  scenes::RegisterBuildList(engine);

  auto wallStart = std::chrono::steady_clock::now();
  engine.LoadSceneNow(0);
  long frames = 0;
  for (; frames < options->frames && !engine.application().quitRequested(); ++frames) engine.Step();
  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();

  std::printf("frames: %ld, simulated seconds: %s, wall seconds: %.3f\n", frames,
              platform::ToText(engine.time().time).c_str(), wall);
  return 0;
}
