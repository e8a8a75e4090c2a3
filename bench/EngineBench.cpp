// Engine core cost of one headless frame (1/60 s step, and a physics tick each frame as in
// the peer) for N objects, each with a frame tick that moves its object and a timed routine
// that waits 0.5 s in a loop: the workload of the Godot 3 headless peer kept with the project's
// shared peers (godot-ticks), to be run beside this one. Also an empty scene, and how the cost
// grows from 1,000 to 100,000 objects, timed side by side in one run.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

struct Ticker : platform::Component {
  long ticks = 0;
  long fired = 0;
  void Update() override {
    ++ticks;
    transform().Translate({engine().time().deltaTime * 0.001f, 0, 0});
  }
  platform::Routine Loop() {
    for (;;) {
      co_await platform::WaitForSeconds(0.5f);
      ++fired;
    }
  }
  void Start() override { StartCoroutine(Loop()); }
};

std::unique_ptr<platform::Engine> Tickers(int count) {
  auto engine = std::make_unique<platform::Engine>();
  engine->time().fixedDeltaTime = 1.0f / 60;
  engine->Build([&] {
    for (int i = 0; i < count; ++i)
      engine->activeScene().CreateObject("o" + std::to_string(i)).AddComponent<Ticker>();
  });
  engine->RunFrames(60);  // every routine started and waiting
  return engine;
}

void BM_EmptySceneFrame(benchmark::State& state) {
  platform::Engine engine;
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandTickingObjectsFrame(benchmark::State& state) {
  auto engine = Tickers(1000);
  for (auto _ : state) engine->Step();
}
BENCHMARK(BM_ThousandTickingObjectsFrame)->Unit(benchmark::kMicrosecond);

void BM_HundredThousandTickingObjectsFrame(benchmark::State& state) {
  auto engine = Tickers(100000);
  for (auto _ : state) engine->Step();
}
BENCHMARK(BM_HundredThousandTickingObjectsFrame)->Unit(benchmark::kMicrosecond);

// 100,000 objects against 1,000, in alternating runs of 60 frames each: a ratio of 100 is cost
// growing with the objects that tick and nothing else.
void BM_TickingObjectsScaling(benchmark::State& state) {
  auto small = Tickers(1000);
  auto large = Tickers(100000);
  using Clock = std::chrono::steady_clock;
  double smallNs = 0, largeNs = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    small->RunFrames(60);
    auto t1 = Clock::now();
    large->RunFrames(60);
    auto t2 = Clock::now();
    smallNs += std::chrono::duration<double, std::nano>(t1 - t0).count();
    largeNs += std::chrono::duration<double, std::nano>(t2 - t1).count();
  }
  const double frames = static_cast<double>(state.iterations()) * 60;
  state.counters["us_1000"] = smallNs / frames / 1000;
  state.counters["us_100000"] = largeNs / frames / 1000;
  state.counters["ratio"] = largeNs / smallNs;
}
BENCHMARK(BM_TickingObjectsScaling)->Unit(benchmark::kMillisecond)->MinTime(2);

}  // namespace
