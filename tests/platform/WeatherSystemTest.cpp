// The sky-and-weather stand-in: presets by index with a blend, seasons, notifications, and a bad
// index refused.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/weather/SkyAndWeather.h"

using namespace platform;
using namespace platform::weather;

namespace {

// Each test gets its own engine with one SkyAndWeather component, and a listener on it appends
// every index it is told to changes. The tests switch presets or seasons, let time run where a
// blend matters, then compare look(), changes and the captured errors. The log is declared before
// the engine, so it is constructed first and destroyed last.
class WeatherSystemTest : public ::testing::Test {
 protected:
  CaptureLog log;
  Engine engine;
  SkyAndWeather* sky = nullptr;
  std::vector<int> changes;
  void SetUp() override {
    engine.Build(
        [&] { sky = &engine.activeScene().CreateObject("Sky").AddComponent<SkyAndWeather>(); });
    sky->weatherChanged.push_back([this](int i) { changes.push_back(i); });
  }
};

TEST_F(WeatherSystemTest, EveryPresetAndSeasonHasValuesForTheRenderer) {
  ASSERT_GE(sky->presets.size(), 9u);
  for (const auto& p : sky->presets) {
    SCOPED_TRACE(p.name);
    EXPECT_FALSE(p.name.empty());
    EXPECT_GE(p.fogDensity, 0);
    EXPECT_GT(p.lightIntensity, 0);
    // Compares two yes-or-no answers: a preset without precipitation must have amount 0, and one
    // with precipitation must not.
    EXPECT_EQ(p.precipitation == Precipitation::None, p.precipitationAmount == 0);
  }
  for (Season s : {Season::Spring, Season::Summer, Season::Autumn, Season::Winter}) {
    sky->ChangeSeason(s);
    EXPECT_EQ(sky->look().season.season, s);
    EXPECT_STREQ(ToString(s), LookOf(s).name.c_str());
  }
}

TEST_F(WeatherSystemTest, ANewPresetBlendsInAndTellsItsListenersOnce) {
  sky->SetWeatherPreset(5);  // heavy rain
  EXPECT_EQ(changes, std::vector<int>{5});
  sky->SetWeatherPreset(5);
  EXPECT_EQ(changes.size(), 1u);
  EXPECT_EQ(sky->look().weather.precipitation, Precipitation::None);  // still mostly clear
  // The extra 0.1 s carries the blend past its end, so progress can be compared with exactly 1.
  engine.RunFor(sky->transitionTime + 0.1);
  EXPECT_EQ(sky->transitionProgress(), 1);
  EXPECT_EQ(sky->look().weather.precipitation, Precipitation::Rain);
  EXPECT_FLOAT_EQ(sky->look().weather.fogDensity, sky->presets[5].fogDensity);
  // No time runs between this call and the check, so a season change must show in look() at once,
  // unlike a preset.
  sky->ChangeSeason(Season::Winter);
  EXPECT_EQ(sky->look().weather.precipitation, Precipitation::Snow);  // winter rain is snow
}

TEST_F(WeatherSystemTest, AnIndexOutsideTheListIsRefusedWithOneError) {
  sky->SetWeatherPreset(3);
  // Index 9 is one past the end of a list of nine, whose indexes run from 0 to 8. The first test
  // accepts longer lists, but a tenth preset would make this call valid and break the counts
  // below.
  sky->SetWeatherPreset(9);
  sky->SetWeatherPreset(-1);
  EXPECT_EQ(sky->currentWeatherPreset(), 3);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_EQ(changes, std::vector<int>{3});
}

}  // namespace
