// The mixer, rendered offline: what a player would hear go wrong if a rule broke. Held sounds
// stop without a click, pauses hold their place, a seamless clip restarted at its end has no
// seam, muted groups are silent, placed sounds fade and pan, the sum never clips, and a sound
// made in code is made when first heard.
#include <gtest/gtest.h>

#include <cmath>

#include "SoundChecks.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/window/PointerInput.h"

using namespace platform;
using soundcheck::Capture;

namespace {

constexpr std::size_t kFrame = 735;  // samples of one 1/60 s frame

// A steady tone of whole cycles, so that it loops without a seam.
AudioClipRef Tone(float hz, float seconds, float amplitude, bool seamless) {
  SampleBuffer buffer;
  const auto n = static_cast<std::size_t>(seconds * 44100);
  for (std::size_t i = 0; i < n; ++i)
    buffer.samples.push_back(amplitude * std::sin(6.2831853f * hz * static_cast<float>(i) / 44100));
  return MakeClip("tone", std::move(buffer), seamless);
}

class AudioMixTest : public ::testing::Test {
 protected:
  void SetUp() override { audio().AddOutput(out); }
  void TearDown() override { audio().RemoveOutput(out); }
  AudioSystem& audio() { return engine.system<AudioSystem>(); }
  AudioSource& Player(const char* name, Vec3 at = {}) {
    AudioSource* made = nullptr;
    engine.Build([&] {
      GameObject& object = engine.activeScene().CreateObject(name);
      object.transform().SetPosition(at);
      made = &object.AddComponent<AudioSource>();
    });
    return *made;
  }
  std::span<const float> Last(std::size_t frames) {
    return std::span<const float>(out.left).last(frames * kFrame);
  }

  Engine engine;
  Capture out;
};

TEST_F(AudioMixTest, AHeldLoopSoundsUntilReleasedAndStopsWithoutAClick) {
  AudioSource& horn = Player("Horn");
  horn.clip = Tone(350, 0.2f, 0.5f, true);
  horn.loop = true;
  horn.Play();
  engine.RunFrames(60);
  EXPECT_NEAR(soundcheck::Rms(Last(30)), 0.5f / std::sqrt(2.0f), 0.02f);  // still sounding
  horn.Stop();
  engine.RunFrames(2);
  EXPECT_EQ(soundcheck::Peak(Last(1)), 0.0f);  // silent within a frame of the release
  EXPECT_TRUE(soundcheck::Clicks(out.left).empty());
}

// The card may ask for a few samples at a time; a release still ends within its 10 ms.
TEST_F(AudioMixTest, AReleaseEndsInTimeHoweverSmallTheBlocks) {
  AudioSource& horn = Player("Horn");
  horn.clip = Tone(350, 0.2f, 0.5f, true);
  horn.loop = true;
  horn.Play();
  engine.RunFrames(10);
  horn.Stop();
  for (int block = 0; block < 20; ++block) audio().Mix(50.0f / 44100);
  EXPECT_EQ(soundcheck::Peak(std::span<const float>(out.left).last(500)), 0.0f);
  EXPECT_TRUE(soundcheck::Clicks(out.left).empty());
}

TEST_F(AudioMixTest, APauseHoldsThePlaceAndTheGlobalPauseSilencesEvenNewSounds) {
  AudioSource& radio = Player("Radio");
  radio.clip = Tone(441, 5, 0.3f, false);
  radio.Play();
  engine.RunFrames(10);
  radio.Pause();
  engine.RunFrames(10);
  EXPECT_EQ(soundcheck::Peak(Last(9)), 0.0f);
  radio.UnPause();
  engine.RunFrames(10);
  EXPECT_GT(soundcheck::Rms(Last(9)), 0.15f);
  audio().SetPaused(true);
  AudioSource& click = Player("Click");
  click.PlayOneShot(Tone(2000, 0.05f, 0.3f, false));  // asked for under the pause
  engine.RunFrames(10);
  EXPECT_EQ(soundcheck::Peak(Last(9)), 0.0f);
  radio.Stop();
  audio().SetPaused(false);
  engine.RunFrames(10);
  EXPECT_EQ(soundcheck::Peak(Last(9)), 0.0f);  // not heard late either
  radio.Play();
  engine.RunFrames(10);
  EXPECT_GT(soundcheck::Rms(Last(9)), 0.15f);
  EXPECT_TRUE(soundcheck::Clicks(out.left).empty());
}

// The menu's controller restarts its music on the frame after the clip ends; a seamless clip
// must go on as if it looped.
TEST_F(AudioMixTest, ASeamlessClipRestartedAtItsEndGoesOnWithoutAGap) {
  AudioSource& music = Player("Music");
  music.clip = Tone(450, 0.52f, 0.4f, true);  // 234 cycles, not a whole number of frames
  music.bus = AudioBus::Music;
  for (int f = 0; f < 180; ++f) {
    if (!music.isPlaying()) music.Play();
    engine.Step();
  }
  std::span<const float> heard = std::span<const float>(out.left).subspan(64);
  EXPECT_TRUE(soundcheck::Clicks(heard).empty());
  float quietest = 1;
  for (std::size_t i = 0; i + 441 <= heard.size(); i += 441)
    quietest = std::min(quietest, soundcheck::Peak(heard.subspan(i, 441)));
  EXPECT_GT(quietest, 0.35f);  // no 10 ms without the tone
}

TEST_F(AudioMixTest, AMutedGroupIsSilentAndTheOtherPlaysOn) {
  AudioSource& music = Player("Music");
  music.clip = Tone(441, 5, 0.3f, false);
  music.bus = AudioBus::Music;
  AudioSource& effect = Player("Engine");
  effect.clip = Tone(882, 5, 0.3f, false);
  music.Play();
  effect.Play();
  for (AudioBus muted : {AudioBus::Music, AudioBus::Effects}) {
    audio().mixer().SetMuted(muted, true);
    engine.RunFrames(10);
    const float still = soundcheck::StrongestHz(Last(8), 400, 1000);
    EXPECT_NEAR(still, muted == AudioBus::Music ? 882 : 441, 2);
    audio().mixer().SetMuted(muted, false);
  }
  audio().mixer().SetMuted(AudioBus::Music, true);
  audio().mixer().SetMuted(AudioBus::Effects, true);
  engine.RunFrames(10);
  EXPECT_EQ(soundcheck::Peak(Last(9)), 0.0f);
}

TEST_F(AudioMixTest, APlacedSoundFadesWithDistanceAndComesFromItsSide) {
  engine.Build([&] { engine.activeScene().CreateObject("Ears").AddComponent<AudioListener>(); });
  AudioSource& car = Player("Car", {10, 0, 0});  // to the listener's right
  car.clip = Tone(441, 5, 0.3f, false);
  car.spatialBlend = 1;
  car.minDistance = 5;
  car.maxDistance = 100;
  car.Play();
  engine.RunFrames(10);
  const float nearLeft = soundcheck::Rms(std::span<const float>(out.left).last(kFrame * 5));
  const float nearRight = soundcheck::Rms(std::span<const float>(out.right).last(kFrame * 5));
  EXPECT_GT(nearRight, 0.1f);
  EXPECT_LT(nearLeft, 0.5f * nearRight);
  car.gameObject().transform().SetPosition({0, 0, 50});
  engine.RunFrames(10);
  const float far = soundcheck::Rms(std::span<const float>(out.right).last(kFrame * 5));
  EXPECT_LT(far, 0.5f * nearRight);
  EXPECT_GT(far, 0.0f);
  car.gameObject().transform().SetPosition({0, 0, 150});
  engine.RunFrames(10);
  EXPECT_EQ(soundcheck::Peak(Last(5)), 0.0f);
}

TEST_F(AudioMixTest, AnyButtonsClickSoundsOnTheSetPlayerUnlessEffectsAreOff) {
  audio().PlayClick();  // nothing set up yet: nothing happens
  AudioSource& sfx = Player("ButtonSfxPlayer");
  audio().SetClick(sfx, Tone(2000, 0.05f, 0.3f, false));
  audio().PlayClick();
  engine.RunFrames(4);  // the whole click
  EXPECT_GT(soundcheck::Peak(out.left), 0.2f);
  out.Clear();
  audio().mixer().SetMuted(AudioBus::Effects, true);
  audio().PlayClick();
  engine.RunFrames(2);
  EXPECT_EQ(soundcheck::Peak(out.left), 0.0f);
}

// Through the window's hit testing, as a finger taps: a plain button clicks once, a button
// whose screen sounds its own button sound is not clicked on top, and a held control is silent.
TEST_F(AudioMixTest, ATappedButtonClicksOnceUnlessItSoundsItselfOrIsHeld) {
  AudioSource& sfx = Player("ButtonSfxPlayer");
  const AudioClipRef click = Tone(2000, 0.05f, 0.3f, false);
  const AudioClipRef special = Tone(900, 0.05f, 0.3f, false);
  audio().SetClick(sfx, click);
  struct Case {
    const char* name;
    bool soundsItself, held;
    const AudioClipRef* heard;  // what the tap plays, or nothing
  };
  const Case cases[] = {{"Plain", false, false, &click},
                        {"Special", true, false, &special},
                        {"Pedal", false, true, nullptr}};
  const Vec2 screen{1280, 720};
  float x = 200;
  for (const Case& c : cases) {
    engine.Build([&] {
      auto& button = engine.activeScene().CreateObject(c.name).AddComponent<ui::Button>();
      button.Place(ui::Anchor::TopLeft(), {x, 100}, {120, 60});
      button.clicks = !c.held;
      if (c.soundsItself) button.AddListener([&] { sfx.PlayOneShot(special); });
    });
    const std::uint64_t before = sfx.oneShotsStarted();
    EXPECT_TRUE(ui::TapAt(engine, {x, 100}, screen)) << c.name;
    EXPECT_EQ(sfx.oneShotsStarted() - before, c.heard ? 1u : 0u) << c.name;
    if (c.heard) {
      ASSERT_FALSE(sfx.oneShots().empty()) << c.name;
      EXPECT_EQ(sfx.oneShots().back().clip, *c.heard) << c.name;
    }
    x += 200;
  }
}

// Under the global pause (a paused level) everything holds silent but a screen's player: the
// pause screen's taps are heard, even at a time scale of 0.
TEST_F(AudioMixTest, OnlyAScreensPlayerSoundsThroughTheGlobalPause) {
  AudioSource& screen = Player("ButtonSfxPlayer");
  screen.ignoresPause = true;
  AudioSource& world = Player("Horn");
  audio().SetPaused(true);
  engine.time().timeScale = 0;
  world.PlayOneShot(Tone(440, 0.05f, 0.3f, false));
  engine.RunFrames(4);
  EXPECT_EQ(soundcheck::Peak(out.left), 0.0f);
  screen.PlayOneShot(Tone(2000, 0.05f, 0.3f, false));
  engine.RunFrames(4);
  EXPECT_GT(soundcheck::Peak(out.left), 0.2f);
  EXPECT_EQ(screen.oneShotsPlaying(), 0u);  // played out in unscaled time
}

TEST_F(AudioMixTest, TheSumOfLoudSoundsNeverPassesTheCeiling) {
  for (float hz : {110.0f, 220.0f, 330.0f, 445.0f}) {
    AudioSource& loud = Player("Loud");
    loud.clip = Tone(hz, 3, 0.9f, false);
    loud.Play();
  }
  engine.RunFrames(120);
  EXPECT_LE(soundcheck::Peak(out.left), AudioMixer::kCeiling + 1e-4f);
  EXPECT_GT(soundcheck::Rms(Last(60)), 0.2f);
}

// A sound made in code costs nothing until it is mixed, then is made once for every player.
TEST_F(AudioMixTest, ALazyClipIsMadeWhenFirstMixedAndOnlyOnce) {
  int made = 0;
  const AudioClipRef lazy = MakeLazyClip("lazy", 44100, 44100, false, [&made] {
    ++made;
    SampleBuffer buffer;
    buffer.samples.assign(44100, 0.3f);
    return buffer;
  });
  EXPECT_FLOAT_EQ(lazy->length, 1);
  audio().RemoveOutput(out);  // a headless run with no output mixes nothing
  AudioSource& first = Player("First");
  first.clip = lazy;
  first.Play();
  engine.RunFrames(10);
  EXPECT_EQ(made, 0);
  EXPECT_TRUE(first.isPlaying());
  audio().AddOutput(out);
  AudioSource& second = Player("Second");
  second.PlayOneShot(lazy);
  engine.RunFrames(10);
  EXPECT_EQ(made, 1);
  EXPECT_NEAR(soundcheck::Peak(Last(5)), 0.6f, 0.01f);  // both heard
  second.PlayOneShot(lazy);
  engine.RunFrames(2);
  EXPECT_EQ(made, 1);
}

TEST(ClickCheckTest, FindsACutInATone) {
  std::vector<float> cut, faded;
  for (int i = 0; i < 20000; ++i) {
    const float x = 0.3f * std::sin(6.2831853f * 440 * static_cast<float>(i) / 44100);
    cut.push_back(i < 10013 ? x : 0);
    faded.push_back(x * std::clamp((10454 - i) / 441.0f, 0.0f, 1.0f));
  }
  EXPECT_EQ(soundcheck::Clicks(cut).size(), 1u);
  EXPECT_TRUE(soundcheck::Clicks(faded).empty());
}

}  // namespace
