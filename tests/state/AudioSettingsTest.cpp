// The audio controller's music loop and mute rules, and the settings screen's switches.
#include <gtest/gtest.h>

#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "state/GameConfiguration.h"
#include "state/Settings.h"
#include "state/SoundsController.h"

using platform::AudioSource;
using platform::MakeClip;

namespace {

// Tests the sound controller and the settings screen against real audio sources on an engine
// stepped frame by frame. SetUp builds one controller with a music and an effects player, and the
// tests change flags or clips and then step so that the controller can react. The mute flags are
// static members of GameConfiguration, where 0 means audible and 1 means muted. The settings tests
// reuse this fixture, so a click is followed from the button through the stored value to the
// player itself.
class AudioSettingsTest : public ::testing::Test {
 protected:
  platform::Engine engine;
  SoundsController* sounds = nullptr;

  void SetUp() override {
    // The flags outlive a test, so they are cleared here before a controller exists and again in
    // TearDown for whatever runs next.
    GameConfiguration::MusicFx = GameConfiguration::SoundFx = 0;
    sounds = &MakeController();
    engine.Step();
  }
  void TearDown() override { GameConfiguration::MusicFx = GameConfiguration::SoundFx = 0; }

  // Can be called again while a controller lives. The new one then removes itself, so a caller
  // that makes a second must hold the result in a Handle.
  SoundsController& MakeController() {
    SoundsController* made = nullptr;
    engine.Build([&] {
      auto& scene = engine.activeScene();
      auto& root = scene.CreateObject("Sounds");
      made = &root.AddComponent<SoundsController>();
      made->MusicPlayer = scene.CreateObject("Music", &root).AddComponent<AudioSource>();
      made->ButtonSfxPlayer = scene.CreateObject("Sfx", &root).AddComponent<AudioSource>();
      made->ButtonClickSFX = MakeClip("click", 0.1f);
      made->HornSound = MakeClip("horn", 0.5f);
    });
    return *made;
  }
  AudioSource& music() { return *sounds->MusicPlayer; }
};

TEST_F(AudioSettingsTest, StoppedMusicOnlyTakesTheClipUntilReleased) {
  auto menu = MakeClip("menu", 10);
  auto complete = MakeClip("complete", 2);
  // While this is set, PlayMusic only swaps the clip. Of the two calls the last wins, so
  // "complete" is what starts after the release.
  sounds->StopMsuic = true;
  sounds->PlayMusic(menu);
  sounds->PlayMusic(complete);
  engine.RunFrames(5);
  EXPECT_FALSE(music().isPlaying());
  sounds->StopMsuic = false;
  engine.Step();
  EXPECT_TRUE(music().isPlaying());
  EXPECT_EQ(music().clip, complete);
}

TEST_F(AudioSettingsTest, MusicThatEndsRestartsOnTheNextFrameTick) {
  sounds->PlayMusic(MakeClip("short", 0.1f));
  engine.Step();
  ASSERT_TRUE(music().isPlaying());
  // The clip ends within a frame's audio step; the next frame tick starts it again.
  int gaps = 0;
  bool previousWasGap = false;
  for (int i = 0; i < 30; ++i) {
    engine.Step();
    bool gap = !music().isPlaying();
    // One silent frame is the normal restart gap; two in a row would mean the controller missed
    // the end of the clip.
    EXPECT_FALSE(gap && previousWasGap) << "music stayed silent for two frames";
    gaps += gap;
    previousWasGap = gap;
  }
  // Several gaps prove that the clip really ended and was started again, which a looping source
  // would not show.
  EXPECT_GE(gaps, 3);
}

// The end screens' jingles are heard once, not looped; the next music loops again.
TEST_F(AudioSettingsTest, EndClipPlaysOnceAndTheNextMusicLoopsAgain) {
  auto jingle = MakeClip("complete", 0.1f);
  sounds->PlayMusicOnce(jingle);
  engine.Step();
  ASSERT_TRUE(music().isPlaying());
  engine.RunFrames(30);
  EXPECT_FALSE(music().isPlaying());
  EXPECT_EQ(music().clip, jingle);

  sounds->PlayMusic(MakeClip("menu", 0.1f));
  engine.RunFrames(30);
  engine.Step();
  // A repeating clip may be in its one-frame gap at this moment, so two neighbouring frames are
  // sampled and sound in either is enough.
  const bool first = music().isPlaying();
  engine.Step();
  EXPECT_TRUE(first || music().isPlaying());
}

TEST_F(AudioSettingsTest, HornSoundsWhileEffectsAreMutedButButtonsDoNot) {
  GameConfiguration::SoundFx = 1;
  engine.Step();
  sounds->ButtonSound();
  EXPECT_EQ(sounds->ButtonSfxPlayer->oneShotsPlaying(), 0u);
  // The horn goes through the same player that just refused the button sound, so muting is decided
  // per call and not on the player.
  sounds->PlayHorn();
  EXPECT_EQ(sounds->ButtonSfxPlayer->oneShotsPlaying(), 1u);
}

TEST_F(AudioSettingsTest, SecondControllerRemovesItselfAndTheFirstStays) {
  platform::Handle<SoundsController> first = SoundsController::Instance;
  ASSERT_EQ(first.get(), sounds);
  // The handle tests false once its object is gone, which a plain pointer could not tell. It is
  // checked before any further frame, so the removal has to happen while the scene is built.
  platform::Handle<SoundsController> second = MakeController();
  EXPECT_FALSE(second);
  engine.Step();
  EXPECT_EQ(SoundsController::Instance.get(), sounds);
  EXPECT_EQ(engine.FindObjectsOfType<SoundsController>().size(), 1u);
}

// Adds a settings panel to the controller scene. MakeSettings may run again after the old panel is
// destroyed; it then points the members at the new objects.
class SettingsScreenTest : public AudioSettingsTest {
 protected:
  Settings* settings = nullptr;
  platform::ui::Button* musicOn = nullptr;
  platform::ui::Button* musicOff = nullptr;

  void MakeSettings() {
    engine.Build([&] {
      auto& scene = engine.activeScene();
      auto& panel = scene.CreateObject("SettingsPanel");
      settings = &panel.AddComponent<Settings>();
      // The buttons are children of the panel, so destroying the panel takes them with it and a
      // second screen starts with only its own.
      auto button = [&](const char* name) {
        return &scene.CreateObject(name, &panel).AddComponent<platform::ui::Button>();
      };
      musicOn = button("MusicOn");
      musicOff = button("MusicOff");
      settings->MusicOnBtn = musicOn;
      settings->MusicOffBtn = musicOff;
      settings->SoundOnBtn = button("SoundOn");
      settings->SoundOffBtn = button("SoundOff");
      // The test connects the clicks itself. The off button passes false and the on button true,
      // while the stored value is the reverse: 1 for off.
      musicOff->AddListener([this] { settings->OnMusicBtnClick(false); });
      musicOn->AddListener([this] { settings->OnMusicBtnClick(true); });
    });
    engine.Step();
  }
};

TEST_F(SettingsScreenTest, MusicOffButtonStoresTheSwitchSwapsButtonsAndMutesForReal) {
  MakeSettings();
  // The visible button is the action on offer: while music is on, only the off button shows.
  EXPECT_TRUE(musicOff->gameObject().activeSelf());
  EXPECT_FALSE(musicOn->gameObject().activeSelf());

  sounds->PlayMusic(MakeClip("menu", 30));
  engine.Step();
  ASSERT_TRUE(music().isPlaying());
  musicOff->Click();
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("Music"), 1);
  EXPECT_TRUE(musicOn->gameObject().activeSelf());
  EXPECT_FALSE(musicOff->gameObject().activeSelf());
  engine.Step();
  EXPECT_FALSE(music().isPlaying());

  // A new settings screen shows the same pair.
  engine.Destroy(settings->gameObject());
  // Only the stored value can tell the new screen that music is off, since the old panel is gone.
  MakeSettings();
  EXPECT_TRUE(musicOn->gameObject().activeSelf());
  EXPECT_FALSE(musicOff->gameObject().activeSelf());

  musicOn->Click();
  // Nothing calls PlayMusic again; the controller has to resume the clip it still holds within
  // these two frames.
  engine.RunFrames(2);
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("Music"), 0);
  EXPECT_TRUE(music().isPlaying());
}

}  // namespace
