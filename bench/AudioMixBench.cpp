// The sound of the busiest shipped level (six places, eight cars) at its busiest: the bus
// radio on, the horn held, rain falling, the diesel and the traffic running, every placed
// source in the scene live. Reports the share of one core the mix takes (goal: under 5 %).
#include <benchmark/benchmark.h>

#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "menus/MusicPlayerScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/weather/SkyAndWeather.h"
#include "scenes/BuildList.h"

namespace {

class NullOutput final : public platform::AudioOutput {
 public:
  void Write(std::span<const float>) override {}
};

void BM_MixBusiestLevel(benchmark::State& state) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  platform::Engine engine;
  scenes::RegisterBuildList(engine);
  engine.prefs().SetInt("SelectedMode", 1);
  engine.prefs().SetInt("1SelectedLevel", 4);
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  engine.LoadSceneNow(2);
  auto& audio = engine.system<platform::AudioSystem>();
  NullOutput out;
  audio.AddOutput(out);
  engine.Build([&] { RCC_Modifier::Instance->gameObject().AddComponent<Autopilot>(); });
  engine.FindObjectsOfType<MusicPlayerScript>().front()->PlayPauseMusic();
  if (auto* horn = RCC_Modifier::Instance->gameObject().GetComponent<platform::AudioSource>())
    horn->Play();
  if (auto* sky = platform::weather::SkyAndWeather::instance.get()) {
    for (std::size_t i = 0; i < sky->presets.size(); ++i)
      if (sky->presets[i].precipitation == platform::weather::Precipitation::Rain)
        sky->SetWeatherPreset(static_cast<int>(i));
  }
  engine.RunFor(20);  // under way, the ambience faded in
  constexpr float kFrame = 1.0f / 60;
  for (auto _ : state) audio.Mix(kFrame);
  // Seconds spent per 1/60 s of sound, as a percentage of one core.
  state.counters["core_share_pct"] = benchmark::Counter(
      kFrame / 100, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  audio.RemoveOutput(out);
}
BENCHMARK(BM_MixBusiestLevel)->Unit(benchmark::kMicrosecond);

}  // namespace
