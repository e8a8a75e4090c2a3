// A minute of the first level as the autopilot drives it, with the bus radio on, mixed offline
// as the player would hear it: the doors and the air brake sound at the stops, nothing clips
// and nothing clicks; with the music and sound switches off, the same minute is silent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SoundChecks.h"
#include "bus/RCC_Modifier.h"
#include "city/Autopilot.h"
#include "menus/MusicPlayerScript.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Log.h"
#include "platform/ui/Button.h"
#include "play/GameManager.h"
#include "scenes/BuildList.h"
#include "state/GameConfiguration.h"

namespace {

// The names of the clips the players were asked to play.
class ClipLog final : public platform::AudioBackend {
 public:
  std::vector<std::string> started;
  void Started(const platform::AudioSource&, const platform::AudioClip& clip, bool) override {
    started.push_back(clip.name);
  }
  void Stopped(const platform::AudioSource&) override {}
  void SetPaused(bool) override {}
  bool Heard(const std::string& name) const {
    return std::find(started.begin(), started.end(), name) != started.end();
  }
};

class SoundOfADriveTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::Log::SetTerminalLevel(platform::LogLevel::Error);
    audio().AddOutput(out);
    audio().SetBackend(&clips);
    scenes::RegisterBuildList(engine);
  }
  void TearDown() override {
    audio().SetBackend(nullptr);
    audio().RemoveOutput(out);
    platform::Log::SetTerminalLevel(platform::LogLevel::Info);
  }
  platform::AudioSystem& audio() { return engine.system<platform::AudioSystem>(); }

  // The first level from its start, the autopilot driving and the radio playing.
  void Drive(double seconds) {
    engine.LoadSceneNow(0);
    engine.RunFrames(3);
    engine.LoadSceneNow(2);
    ASSERT_TRUE(RCC_Modifier::Instance);
    engine.Build([&] { RCC_Modifier::Instance->gameObject().AddComponent<Autopilot>(); });
    auto players = engine.FindObjectsOfType<MusicPlayerScript>();
    ASSERT_EQ(players.size(), 1u);
    players.front()->PlayPauseMusic();
    const double end = engine.time().time + seconds;
    while (engine.time().time < end && !GameManager::GameOver) engine.Step();
  }

  platform::Engine engine;
  soundcheck::Capture out;
  ClipLog clips;
};

TEST_F(SoundOfADriveTest, AMinuteWithTheRadioOnHasItsEventsAndNeitherClipsNorClicks) {
  Drive(60);
  ASSERT_GT(out.left.size(), 44100u * 50);
  for (const char* event : {"door_open", "door_close", "brake_release"})
    EXPECT_TRUE(clips.Heard(event)) << event;
  for (const auto* side : {&out.left, &out.right}) {
    EXPECT_LE(soundcheck::Peak(*side), platform::AudioMixer::kCeiling + 1e-4f);
    EXPECT_GT(soundcheck::Rms(*side), 0.03f);  // the engine and the radio are heard
    const auto clicks = soundcheck::Clicks(*side);
    EXPECT_TRUE(clicks.empty()) << clicks.size() << " clicks, the first at sample "
                                << (clicks.empty() ? 0 : clicks.front());
  }
}

TEST_F(SoundOfADriveTest, TheHornSoundsExactlyAsLongAsItsButtonIsHeld) {
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  engine.LoadSceneNow(2);
  platform::GameObject* object = engine.Find("Canvas/HUD/Controls/HornButton");
  ASSERT_TRUE(object);
  auto* button = object->GetComponent<platform::ui::Button>();
  auto horn = [&] {  // the horn's lower tone over the last half second
    return soundcheck::PowerAt(std::span<const float>(out.left).last(22050), 350);
  };
  engine.RunFrames(60);
  const float before = horn();
  button->Press();
  engine.RunFrames(90);  // a second and a half held
  const float held = horn();
  button->Release();
  engine.RunFrames(31);
  EXPECT_GT(held, 100 * before);
  EXPECT_LT(horn(), held / 100);  // back to the street, the engine's own harmonic there
}

// The radio's duck lowers every player of the scene; sounds that swell and fade by themselves
// (the town, the weather, the tyres) must neither undo it nor be given back as silent.
TEST_F(SoundOfADriveTest, TheRadiosDuckHoldsOverTheTownAndGivesItBack) {
  engine.LoadSceneNow(0);
  engine.RunFrames(3);
  engine.LoadSceneNow(2);
  engine.RunFrames(2);
  platform::GameObject* bed = engine.Find("Ambience/CityBed");
  ASSERT_TRUE(bed);
  auto* town = bed->GetComponent<platform::AudioSource>();
  MusicPlayerScript* radio = engine.FindObjectsOfType<MusicPlayerScript>().front();
  const float authored = town->volume;
  radio->PlayPauseMusic();
  radio->SetVolume();
  engine.RunFor(5);
  EXPECT_FLOAT_EQ(town->volume, radio->minVolumeOthers);
  radio->PlayPauseMusic();
  radio->SetVolume();
  engine.RunFor(1);
  EXPECT_FLOAT_EQ(town->volume, authored);
  EXPECT_GT(town->volume * town->level, 0.1f);
}

TEST_F(SoundOfADriveTest, WithTheMusicAndSoundSwitchesOffItIsSilent) {
  engine.prefs().SetInt(GameConfiguration::MusicKey, 1);
  engine.prefs().SetInt(GameConfiguration::SoundKey, 1);
  Drive(15);
  ASSERT_GT(out.left.size(), 44100u * 14);
  EXPECT_EQ(soundcheck::Peak(out.left), 0.0f);
  EXPECT_EQ(soundcheck::Peak(out.right), 0.0f);
  GameConfiguration::MusicFx = GameConfiguration::SoundFx = 0;
}

}  // namespace
