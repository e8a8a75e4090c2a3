#include "app/WindowShot.h"

#include <sys/resource.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "app/StoredQuality.h"
#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "platform/quality/QualitySettings.h"
#include "platform/weather/SkyAndWeather.h"
#include "platform/window/RunWindow.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCatalogue.h"
#include "state/GameConfiguration.h"

namespace app {
namespace {

using Config = GameConfiguration;

// The level with the most stops, where the most people wait and board.
void SelectBusiestLevel(const LaunchOptions& options) {
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(options.dataDir);
  int bestMode = 0, bestLevel = 0, most = -1;
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m)
    for (std::size_t l = 0; l < catalogue.modes[m].levels.size(); ++l)
      if (catalogue.modes[m].levels[l].taskCount > most) {
        most = catalogue.modes[m].levels[l].taskCount;
        bestMode = static_cast<int>(m);
        bestLevel = static_cast<int>(l);
      }
  Config::SetIntegerKeyValue(Config::SelectedModeKey, bestMode);
  Config::SetIntegerKeyValue(std::to_string(bestMode) + Config::SelectedLevelKey, bestLevel);
}

// The menu, or the selected level with the autopilot at the wheel, played to `seconds`. The
// menu's seconds count from when the splash hands over to it, so a shot shows the menu and not
// the splash.
void PlayTo(platform::Engine& engine, bool level, double seconds) {
  ApplyStoredQuality(engine);
  engine.LoadSceneNow(0);
  if (level) {
    engine.RunFrames(3);
    engine.LoadSceneNow(scenes::kGameplaySceneIndex);
    if (auto* hub = RCC_Modifier::Instance.get())
      engine.Build([&] { hub->gameObject().AddComponent<Autopilot>(); });
  } else {
    constexpr long kSplashFramesAtMost = 60 * 30;
    for (long frame = 0; frame < kSplashFramesAtMost && engine.activeScene().buildIndex() == 0;
         ++frame)
      engine.RunFrames(1);
  }
  engine.RunFor(seconds);
}

// The weather and season asked for, at once rather than blended in.
void ApplySky(const LaunchOptions& options) {
  auto* sky = platform::weather::SkyAndWeather::instance.get();
  if (!sky) return;
  if (options.weather) {
    const float blend = sky->transitionTime;
    sky->transitionTime = 0;
    sky->SetWeatherPreset(*options.weather);
    sky->transitionTime = blend;
  }
  if (options.season) sky->ChangeSeason(static_cast<platform::weather::Season>(*options.season));
}

platform::WindowOptions Window(const LaunchOptions& options, long frames) {
  platform::WindowOptions window;
  window.window.width = options.width;
  window.window.height = options.height;
  window.maxFrames = frames;
  window.sound = false;
  window.debugDraw = options.debugDraw;
  return window;
}

double CpuSeconds(clockid_t clock) {
  timespec t{};
  clock_gettime(clock, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

}  // namespace

int RunScreenshot(platform::Engine& engine, const LaunchOptions& options, std::ostream& err) {
  PlayTo(engine, options.mode || options.level, options.at);
  if (options.quality) engine.system<platform::QualitySettings>().SetQualityLevel(*options.quality);
  ApplySky(options);
  // The third frame is the first whose shadows are those of steady play: each frame samples the
  // sun's map of the one before, and only from the second on does that place what moves ahead.
  platform::WindowOptions window = Window(options, 3);
  window.screenshot = options.screenshot;
  if (platform::RunWindow(engine, window) != 0) {
    err << "citybus: --screenshot needs a window\n";
    return 1;
  }
  std::error_code e;
  if (!std::filesystem::exists(options.screenshot, e)) {
    err << "citybus: no screenshot was written to " << options.screenshot.string() << "\n";
    return 1;
  }
  return 0;
}

int RunBenchWindow(platform::Engine& engine, const LaunchOptions& options, std::ostream& out,
                   std::ostream& err) {
  if (!options.mode && !options.level) SelectBusiestLevel(options);
  PlayTo(engine, true, options.at);
  ApplySky(options);  // a night or a snowfall costs what a clear day does not
  auto& quality = engine.system<platform::QualitySettings>();
  // The software renderer shades on threads of its own: the whole process's CPU time shows
  // what a frame costs whatever else the machine is doing.
  std::string allThreads = "cpu/frame over all threads:";
  const int first = options.quality.value_or(0);
  const int last = options.quality ? first : quality.levelCount() - 1;
  for (int q = first; q <= last; ++q) {
    quality.SetQualityLevel(q);
    platform::WindowOptions window = Window(options, 0);
    window.window.width = 1280;
    window.window.height = 720;
    window.maxSeconds = options.benchSeconds;
    window.unpaced = true;
    const double cpuStart = CpuSeconds(CLOCK_THREAD_CPUTIME_ID);
    const double processStart = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID);
    platform::WindowRun run;
    if (platform::RunWindow(engine, window, &run) != 0) {
      err << "citybus: --bench-window needs a window\n";
      return 1;
    }
    const double cpu = CpuSeconds(CLOCK_THREAD_CPUTIME_ID) - cpuStart;
    const double process = CpuSeconds(CLOCK_PROCESS_CPUTIME_ID) - processStart;
    const double frames = static_cast<double>(std::max(run.frames, 1L));
    std::string name = quality.current().name;
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    char line[200];
    std::snprintf(line, sizeof line,
                  "quality %s: %.0f fps, %.2f ms cpu/frame, %ld draw calls, %ld triangles",
                  name.c_str(), frames / std::max(run.seconds, 1e-6), cpu * 1000 / frames,
                  std::lround(run.drawCalls / frames), std::lround(run.triangles / frames));
    out << line << "\n" << std::flush;
    std::snprintf(line, sizeof line, "%s %s %.2f ms", q > first ? "," : "", name.c_str(),
                  process * 1000 / frames);
    allThreads += line;
  }
  out << allThreads << "\n";
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  out << "peak memory: " << usage.ru_maxrss / 1024 << " MB\n";
  return 0;
}

}  // namespace app
