// The bus's own offers in a shipped level: a bus with an empty purse is never stranded.
#include <gtest/gtest.h>

#include "bus/FuelStation.h"
#include "bus/WashPoint.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "scenes/BuildList.h"
#include "state/GameConfiguration.h"

namespace {

TEST(BusOffersTest, LowCoinsOfferWatchesAVideoForCoins) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  platform::Engine engine;
  scenes::RegisterBuildList(engine);
  engine.LoadSceneNow(0);  // the run-long controllers, the ad controller among them
  engine.RunFor(1);
  engine.LoadSceneNow(2);
  engine.RunFor(3);  // the rewarded videos have loaded by now
  GameConfiguration::SetIntegerKeyValue(GameConfiguration::CoinsKey, 0);

  platform::GameObject* offer = engine.Find("Canvas/LowCoinsScreen", true);
  ASSERT_NE(offer, nullptr);
  // The first ask may only start the videos loading, as nothing retries; the player asks again.
  for (int ask = 0; ask < 2; ++ask) {
    offer->SetActive(true);
    ASSERT_TRUE(platform::ui::Tap(engine, "Canvas/LowCoinsScreen/WatchButton"));
    engine.RunFor(3);
    EXPECT_FALSE(offer->activeSelf());
  }
  EXPECT_GT(GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey), 0);
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
}

// Asked before any video has loaded, the offer says so and offers to try again, instead of
// the tap closing it with nothing shown.
TEST(BusOffersTest, LowCoinsOfferSaysWhenNoVideoIsReady) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  platform::Engine engine;
  scenes::RegisterBuildList(engine);
  engine.LoadSceneNow(0);
  engine.LoadSceneNow(2);
  engine.Step();
  platform::GameObject* offer = engine.Find("Canvas/LowCoinsScreen", true);
  ASSERT_NE(offer, nullptr);
  offer->SetActive(true);
  ASSERT_TRUE(platform::ui::Tap(engine, "Canvas/LowCoinsScreen/WatchButton"));
  engine.Step();
  platform::GameObject* prompt = engine.Find("Canvas/NoVideoPanel", true);
  ASSERT_NE(prompt, nullptr);
  EXPECT_TRUE(prompt->activeInHierarchy());
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
}

// A service's offer names what it costs in the level, as the station charges it.
TEST(BusOffersTest, ServiceOffersSayTheirPrice) {
  platform::Log::SetTerminalLevel(platform::LogLevel::Error);
  struct Case {
    int level;  // of mode 0, from 0
    const char* text;
  };
  for (const Case& c :
       {Case{2, "Canvas/FuelBuyScreen/Text"}, Case{3, "Canvas/WashServiceScreen/Text"}}) {
    platform::Engine engine;
    scenes::RegisterBuildList(engine);
    engine.prefs().SetInt("0SelectedLevel", c.level);
    engine.LoadSceneNow(2);
    engine.Step();
    int charge = -1;
    if (auto* station = engine.FindObjectOfType<FuelStation>()) charge = station->ServiceCharges;
    if (auto* wash = engine.FindObjectOfType<WashPoint>()) charge = wash->ServiceCharges;
    ASSERT_GT(charge, 0) << c.text;
    const platform::GameObject* label = engine.Find(c.text, true);
    ASSERT_NE(label, nullptr);
    EXPECT_NE(label->GetComponent<platform::ui::Label>()->text.find(
                  " for " + std::to_string(charge) + " coins?"),
              std::string::npos)
        << label->GetComponent<platform::ui::Label>()->text;
  }
  platform::Log::SetTerminalLevel(platform::LogLevel::Info);
}

}  // namespace
