// The key registry over the preference store: defaults of a fresh install and per-mode keys.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "state/GameConfiguration.h"

namespace {

// Checks how saved values are named, defaulted and read back through the static functions of
// GameConfiguration. Those functions work on the preferences of the fixture's engine, so the
// engine must exist before any of them is called. The last test builds the component itself to see
// stored switches copied into the static mute flags.
class SavedProgressTest : public ::testing::Test {
 protected:
  platform::Engine engine;
};

TEST_F(SavedProgressTest, FreshInstallReadsDefaults) {
  for (const char* key :
       {"Coins", "SelectedMode", "0SelectedLevel", "0UnlockedLevel", "Music", "Sound", "FirstTime"})
    EXPECT_EQ(GameConfiguration::GetIntegerKeyValue(key), 0) << key;
  EXPECT_EQ(GameConfiguration::GetFloatKeyValue("X"), 0.0f);
  // One space, which matches no reward type.
  EXPECT_EQ(GameConfiguration::GetStringKeyValue(GameConfiguration::GiveRewardKey), " ");
}

TEST_F(SavedProgressTest, ModeKeyIsTheSelectedModeInDecimalFollowedByTheName) {
  struct Case {
    int mode;
    std::string name;
    std::string key;
  };
  const Case cases[] = {{0, GameConfiguration::UnlockedLevelKey, "0UnlockedLevel"},
                        {1, GameConfiguration::SelectedLevelKey, "1SelectedLevel"},
                        {10, GameConfiguration::SelectedLevelKey, "10SelectedLevel"}};
  for (const Case& c : cases) {
    // The mode has to be stored first, since ModeKey reads it from there. Mode 10 shows that the
    // whole number is put in front, not just one digit.
    GameConfiguration::SetIntegerKeyValue(GameConfiguration::SelectedModeKey, c.mode);
    EXPECT_EQ(GameConfiguration::ModeKey(c.name), c.key);
  }
}

TEST_F(SavedProgressTest, TypedPairsWriteThroughAndAreVisibleAtOnce) {
  GameConfiguration::SetIntegerKeyValue("Coins", 250);
  GameConfiguration::SetFloatKeyValue("YR", 90.5f);
  GameConfiguration::SetStringKeyValue("Rewarded", "Coins");
  // Read straight from the store, so a value held only inside GameConfiguration would not pass.
  EXPECT_EQ(engine.prefs().GetInt("Coins"), 250);
  EXPECT_EQ(GameConfiguration::GetFloatKeyValue("YR"), 90.5f);
  EXPECT_EQ(GameConfiguration::GetStringKeyValue("Rewarded"), "Coins");
}

TEST_F(SavedProgressTest, StoredAudioSwitchesReachTheMuteFlagsAtStartUp) {
  // Starting from 0 means the later 1 can only come from the stored value; "Sound" is never
  // written and so stays 0.
  GameConfiguration::MusicFx = GameConfiguration::SoundFx = 0;
  GameConfiguration::SetIntegerKeyValue("Music", 1);
  engine.Build([&] { engine.activeScene().CreateObject("cfg").AddComponent<GameConfiguration>(); });
  EXPECT_EQ(GameConfiguration::MusicFx, 1);
  EXPECT_EQ(GameConfiguration::SoundFx, 0);
  // The flag is static and would otherwise stay muted for later tests in the same process.
  GameConfiguration::MusicFx = 0;
}

}  // namespace
