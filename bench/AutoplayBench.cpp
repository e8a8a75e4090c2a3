// Autoplay of the busiest shipped level (six places, eight cars): simulated seconds per wall
// second of driving (goal: at least 200 on one core), and the cost of building the gameplay
// scene with the city and its walkable surface.
#include <benchmark/benchmark.h>

#include <chrono>
#include <sstream>

#include "app/Autoplay.h"
#include "platform/core/Log.h"
#include "scenes/BuildList.h"
#include "scenes/LevelCatalogue.h"

namespace {

constexpr int kBusiestMode = 1;
constexpr int kBusiestLevel = 4;

void SelectBusiest(platform::Engine& engine) {
  engine.prefs().SetInt("SelectedMode", kBusiestMode);
  engine.prefs().SetInt(std::to_string(kBusiestMode) + "SelectedLevel", kBusiestLevel);
  engine.prefs().SetInt("Coins", 1000);
}

// The walkable surface is carved once per process and kept for scenes of the same geometry:
// the first load carves it, later loads of a level reuse it.
void LoadGameplayScene(benchmark::State& state) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  for (auto _ : state) {
    platform::Engine engine;
    scenes::RegisterBuildList(engine);
    SelectBusiest(engine);
    engine.LoadSceneNow(0);
    const auto start = std::chrono::steady_clock::now();
    engine.LoadSceneNow(2);  // "Gameplay"
    state.SetIterationTime(
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
  }
}
void BM_LoadGameplaySceneCarvingTheSurface(benchmark::State& state) {
  LoadGameplayScene(state);
}
void BM_LoadGameplaySceneReusingTheSurface(benchmark::State& state) {
  LoadGameplayScene(state);
}
BENCHMARK(BM_LoadGameplaySceneCarvingTheSurface)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(1);
BENCHMARK(BM_LoadGameplaySceneReusingTheSurface)->Unit(benchmark::kMillisecond)->UseManualTime();

void BM_AutoplayBusiestLevel(benchmark::State& state) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  double simulated = 0, wall = 0;
  for (auto _ : state) {
    platform::Engine engine;
    scenes::RegisterBuildList(engine);
    SelectBusiest(engine);
    app::AutoplayOptions options;
    options.dataDir = scenes::DefaultDataDir();
    std::ostringstream out;
    const auto results = app::RunAutoplay(engine, options, out);
    if (results.empty() || !results.front().completed) {
      state.SkipWithError("level not completed");
      break;
    }
    simulated += results.front().seconds;
    wall += results.front().wallSeconds;
    state.SetIterationTime(results.front().wallSeconds);
  }
  state.counters["simulated_s"] = simulated / static_cast<double>(state.iterations());
  state.counters["simulated_s_per_wall_s"] = wall > 0 ? simulated / wall : 0;
}
BENCHMARK(BM_AutoplayBusiestLevel)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(3);

}  // namespace
