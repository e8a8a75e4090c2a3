// Loading the gameplay scene of the busiest shipped level (mode 1, level 5): the first load of
// a process, which reads the walkable surface baked into data/ and dresses the town anew, one
// that has to carve the surface (the bake left aside), and a later load, which reuses the
// surface, the town's meshes and the static meshes' collision shapes of the run. (A first load
// still finds the city's layout, the level catalogue and the stops' signs made by the loads
// before it.) And headless autoplay of every shipped level: simulated seconds per wall second,
// on one core when pinned.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/Autoplay.h"
#include "platform/core/Log.h"
#include "platform/navigation/NavigationSystem.h"
#include "platform/physics/MeshCollider.h"
#include "scenes/BuildList.h"
#include "scenes/CityDressing.h"
#include "scenes/DataDir.h"

namespace {

constexpr int kBusiestMode = 1;
constexpr int kBusiestLevel = 4;  // from 0: the fifth

void SelectBusiest(platform::Engine& engine) {
  engine.prefs().SetInt("SelectedMode", kBusiestMode);
  engine.prefs().SetInt(std::to_string(kBusiestMode) + "SelectedLevel", kBusiestLevel);
  engine.prefs().SetInt("Coins", 1000);
}

// Seconds of LoadSceneNow("Gameplay") from the start-up scene; `fresh`: as a process's first.
double LoadGameplayScene(bool fresh, const std::filesystem::path& data) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  if (fresh) {
    platform::NavigationSystem::ForgetBuilds();
    platform::MeshCollider::ForgetSharedShapes();
    scenes::ForgetDressedTowns();
  }
  platform::Engine engine;
  scenes::RegisterBuildList(engine, data);
  SelectBusiest(engine);
  engine.LoadSceneNow(0);
  const auto start = std::chrono::steady_clock::now();
  engine.LoadSceneNow(scenes::kGameplaySceneIndex);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void BM_LoadGameplaySceneFirstInProcess(benchmark::State& state) {
  for (auto _ : state) state.SetIterationTime(LoadGameplayScene(true, scenes::DefaultDataDir()));
}
BENCHMARK(BM_LoadGameplaySceneFirstInProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

// On a copy of the data without the bake: every load carves (and bakes into the copy).
void BM_LoadGameplaySceneCarvingTheSurface(benchmark::State& state) {
  namespace fs = std::filesystem;
  const fs::path copy = fs::temp_directory_path() / "citybus-bench-data";
  fs::remove_all(copy);
  fs::copy(scenes::DefaultDataDir(), copy, fs::copy_options::recursive);
  for (auto _ : state) {
    for (const auto& entry : fs::directory_iterator(copy / "city"))
      if (entry.path().extension() == ".navmesh") fs::remove(entry.path());
    state.SetIterationTime(LoadGameplayScene(true, copy));
  }
  fs::remove_all(copy);
}
BENCHMARK(BM_LoadGameplaySceneCarvingTheSurface)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_LoadGameplaySceneReusingTheSurface(benchmark::State& state) {
  LoadGameplayScene(false, scenes::DefaultDataDir());
  for (auto _ : state) state.SetIterationTime(LoadGameplayScene(false, scenes::DefaultDataDir()));
}
BENCHMARK(BM_LoadGameplaySceneReusingTheSurface)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AutoplayAllLevels(benchmark::State& state) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  double simulated = 0, wall = 0;
  platform::EngineOptions headless;  // as the launcher runs autoplay: nobody sees or hears it
  headless.seen = headless.heard = false;
  for (auto _ : state) {
    platform::Engine engine(headless);
    scenes::RegisterBuildList(engine);
    app::AutoplayOptions options;
    options.allLevels = true;
    options.dataDir = scenes::DefaultDataDir();
    std::ostringstream out;
    double played = 0;
    for (const app::LevelResult& r : app::RunAutoplay(engine, options, out)) {
      if (!r.completed) state.SkipWithError("a level was not completed");
      simulated += r.seconds;
      wall += r.wallSeconds;
      played += r.wallSeconds;
    }
    state.SetIterationTime(played);
  }
  state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoplayAllLevels)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
