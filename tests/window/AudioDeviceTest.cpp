// The sound device: clips synthesised from their names, the mix handed to the card (on SDL's
// silent "dummy" driver), and a quiet fallback when there is no device.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/audio/AudioSystem.h"
#include "platform/audiodevice/MixerAudioDevice.h"
#include "platform/audiodevice/ToneSynth.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Checks sound from the choice of a voice by clip name, through the synthesised samples, to the
// mixer that passes them to SDL. The synthesiser tests are plain function calls, while the device
// tests need an engine with a looping player. SDL picks its driver from an environment variable,
// which each device test sets before opening the device and TearDown removes.
TEST(ToneSynthTest, ClipNamesPickTheirVoice) {
  // The two music names differ in case yet get the same voice. "special_button" gets its own voice
  // although it shares "button" with the click, and a name that matches nothing falls back to the
  // beep.
  const std::pair<const char*, Voice> cases[] = {
      {"button_click", Voice::Click},
      {"horn", Voice::Horn},
      {"mainmenu_music", Voice::Music},
      {"GamePlay_Music", Voice::Music},
      {"level_complete", Voice::Fanfare},
      {"level_fail", Voice::Fail},
      {"laugh", Voice::Laugh},
      {"special_button", Voice::Chime},
      {"whatever", Voice::Beep},
  };
  for (auto [name, voice] : cases) EXPECT_EQ(VoiceFor(name), voice) << name;
}

TEST(ToneSynthTest, SamplesAreSteadyAudibleAndSilentAtTheEdges) {
  for (const char* name : {"button_click", "horn", "gameplay_music", "level_fail", "other"}) {
    auto samples = Synthesize(name, 0.5f, 22050);
    // Half a second at 22050 samples per second is 11025 samples.
    ASSERT_EQ(samples.size(), 11025u) << name;
    EXPECT_EQ(samples, Synthesize(name, 0.5f, 22050)) << name;
    // A clip that began or ended far from zero would be heard as a click.
    EXPECT_LT(std::abs(samples.front()), 200) << name;
    EXPECT_LT(std::abs(samples.back()), 200) << name;
    int loud = 0;
    for (auto s : samples) loud = std::max(loud, std::abs(static_cast<int>(s)));
    EXPECT_GT(loud, 3000) << name;
  }
  // A 600 s request is cut to kMaxSynthSeconds, which bounds the memory used; a negative length
  // gives no samples.
  EXPECT_EQ(Synthesize("gameplay_music", 600, 8000).size(), 8000u * kMaxSynthSeconds);
  EXPECT_TRUE(Synthesize("horn", -1, 8000).empty());
}

// When the mixer library cannot be loaded, SetUp skips the test before the scene is built, so the
// body never meets the null player. The device is a local of each test and so is destroyed before
// the engine it was opened with.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    if (!LoadMixer(error)) GTEST_SKIP() << error;
    engine.Build([&] {
      player = &engine.activeScene().CreateObject("Radio").AddComponent<AudioSource>();
      player->clip = MakeClip("gameplay_music", 2);
      player->loop = true;
    });
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  Engine engine;
  AudioSource* player = nullptr;
};

TEST_F(AudioDeviceTest, TheCardSetsThePaceAndTakesTheMixUntilClosed) {
  // This must come before Open, because SDL reads the variable when it starts its audio.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  MixerAudioDevice device;
  ASSERT_TRUE(device.Open(engine));
  player->Play();
  engine.RunFrames(6);
  // However fast the frames come, the mix runs only a short way ahead of what is heard.
  EXPECT_GE(device.written(), MixerAudioDevice::kAhead);
  EXPECT_LE(device.queued(), MixerAudioDevice::kAhead);
  device.Close();
  // The player still loops after the close, so any further mixing would raise this count.
  const auto written = device.written();
  engine.RunFrames(6);
  EXPECT_EQ(device.written(), written);
}

TEST_F(AudioDeviceTest, WithoutADeviceTheGameStaysSilentAndSaysSoOnce) {
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  CaptureLog log;
  MixerAudioDevice device;
  EXPECT_FALSE(device.Open(engine));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains("No audio device, sound is off"));
  player->Play();  // the players keep working without a device
  EXPECT_TRUE(player->isPlaying());
  EXPECT_FALSE(device.open());
}

}  // namespace
