// Cost of one headless frame: an empty scene, and 1,000 objects each with a frame-tick
// component and a running timed routine.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.h"

namespace {

struct Spinner : platform::Component {
  float angle = 0;
  void Update() override { angle += 90 * engine().time().deltaTime; }
  platform::Routine Pulse() {
    for (;;) co_await platform::WaitForSeconds(0.25f);
  }
  void Start() override { StartCoroutine(Pulse()); }
};

void BM_EmptySceneFrame(benchmark::State& state) {
  platform::Engine engine;
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_EmptySceneFrame);

void BM_ThousandTickingObjectsFrame(benchmark::State& state) {
  platform::Engine engine;
  engine.Build([&] {
    for (int i = 0; i < 1000; ++i)
      engine.activeScene().CreateObject("o" + std::to_string(i)).AddComponent<Spinner>();
  });
  engine.Step();
  for (auto _ : state) engine.Step();
}
BENCHMARK(BM_ThousandTickingObjectsFrame);

}  // namespace
