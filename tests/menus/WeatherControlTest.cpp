// The level's random weather and season: the three-second wait, the draws and their log lines,
// and that every preset and season can come up.
#include "menus/DynamicEnvironmentScript.h"

#include <set>

#include "MenuFixture.h"
#include "platform/weather/SkyAndWeather.h"

using platform::weather::Season;
using platform::weather::SkyAndWeather;

namespace {

class WeatherControlTest : public MenuFixture {
 protected:
  SkyAndWeather* sky = nullptr;
  DynamicEnvironmentScript* weather = nullptr;
  std::vector<Season> seasons;
  std::vector<int> presets;

  void SetUp() override {
    engine.Build([&] {
      sky = &Make("Sky").AddComponent<SkyAndWeather>();
      weather = &Make("Weather").AddComponent<DynamicEnvironmentScript>();
    });
    sky->seasonChanged.push_back([this](Season s) { seasons.push_back(s); });
    sky->weatherChanged.push_back([this](int p) { presets.push_back(p); });
    engine.Step();
  }
  // The numbers the last run logged.
  int Logged(const std::string& prefix) const {
    int value = -1;
    for (const auto& line : log.Lines())
      if (line.text.rfind(prefix, 0) == 0) value = std::stoi(line.text.substr(prefix.size()));
    return value;
  }
};

TEST_F(WeatherControlTest, OneChangeThreeSecondsLaterWithTheDrawnNumbersLogged) {
  weather->ChangeWeather();
  RunSeconds(2.9);
  EXPECT_FALSE(log.Contains("Weather now  : "));
  RunSeconds(0.2);
  ASSERT_EQ(log.Count("Weather now  : "), 1);
  ASSERT_EQ(log.Count("season : "), 1);
  const int w = Logged("Weather now  : ");
  const int s = Logged("season : ");
  EXPECT_EQ(sky->currentWeatherPreset(), w);
  const Season bySeason[] = {Season::Autumn, Season::Summer, Season::Winter, Season::Spring};
  ASSERT_EQ(seasons.size(), 1u);
  EXPECT_EQ(seasons[0], bySeason[s]);
  RunSeconds(10);
  EXPECT_EQ(log.Count("Weather now  : "), 1);  // does not repeat
}

TEST_F(WeatherControlTest, ManyDrawsReachEveryPresetAndEverySeason) {
  std::set<int> drawn;
  std::set<Season> reached;
  for (int i = 0; i < 200; ++i) {
    weather->ChangeWeather();
    RunSeconds(3.05);
    drawn.insert(Logged("Weather now  : "));
    reached.insert(sky->currentSeason());
    EXPECT_EQ(sky->currentWeatherPreset(), Logged("Weather now  : "));
  }
  EXPECT_EQ(drawn, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(reached.size(), 4u);
  EXPECT_EQ(seasons.size(), 200u);  // a season is set on every run
  EXPECT_LT(presets.size(), 200u);  // a draw of the current preset changes nothing
}

TEST_F(WeatherControlTest, TheWaitHoldsWhileTimeIsStopped) {
  weather->ChangeWeather();
  engine.time().timeScale = 0;
  RunSeconds(10);
  EXPECT_FALSE(log.Contains("Weather now  : "));
  engine.time().timeScale = 1;
  RunSeconds(3.1);
  EXPECT_TRUE(log.Contains("Weather now  : "));
}

}  // namespace
