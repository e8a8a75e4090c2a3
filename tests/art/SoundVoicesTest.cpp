// The game's voices, rendered offline and read back: the diesel's pitch follows its rpm, the
// horn is its two tones, every clip is as long as it says, stays below full scale and starts,
// ends or loops without a click, and every music track is over a minute and loops without a
// seam.
#include <gtest/gtest.h>

#include <vector>

#include "SoundChecks.h"
#include "art/music/Music.h"
#include "art/sound/EngineVoice.h"
#include "art/sound/UiClips.h"
#include "art/sound/VehicleClips.h"
#include "art/sound/WorldClips.h"
#include "platform/audio/OggReader.h"
#include "scenes/DataDir.h"

using namespace art::sound;

namespace {

std::vector<float> Engine(EngineVoice& voice, float rpm, float load, float seconds) {
  voice.Set({rpm, load});
  std::vector<float> out(static_cast<std::size_t>(seconds * 44100));
  voice.Render(out, 44100);
  return out;
}

TEST(EngineVoiceTest, TheFiringFrequencyFollowsTheRpm) {
  // Six cylinders: rpm / 60 x 3.
  const struct {
    float rpm, load, hz;
  } cases[] = {{700, 0, 35}, {800, 0.2f, 40}, {1500, 0.6f, 75}, {2200, 1, 110}};
  for (const auto& c : cases) {
    EngineVoice voice;
    Engine(voice, c.rpm, c.load, 0.3f);  // let the glide settle
    const auto heard = Engine(voice, c.rpm, c.load, 1);
    EXPECT_NEAR(soundcheck::StrongestHz(heard, 20, 200), c.hz, 1.5f) << c.rpm << " rpm";
  }
}

TEST(EngineVoiceTest, PitchRisesWithRpmFallsBackAtIdleAndLoadMakesItLouder) {
  EngineVoice voice;
  Engine(voice, 800, 0, 0.3f);
  const auto idle = Engine(voice, 800, 0, 0.5f);
  Engine(voice, 2200, 1, 0.3f);
  const auto pulling = Engine(voice, 2200, 1, 0.5f);
  Engine(voice, 800, 0, 0.3f);
  const auto back = Engine(voice, 800, 0, 0.5f);
  EXPECT_GT(soundcheck::StrongestHz(pulling, 20, 200), 2 * soundcheck::StrongestHz(idle, 20, 200));
  EXPECT_NEAR(soundcheck::StrongestHz(back, 20, 200), soundcheck::StrongestHz(idle, 20, 200), 1);
  EXPECT_GT(soundcheck::Rms(pulling), 2 * soundcheck::Rms(idle));
  EXPECT_LT(soundcheck::Peak(pulling), 0.7f);      // headroom left for the horn and a hit
  const auto stopped = Engine(voice, 0, 0, 0.5f);  // an engine switched off falls silent
  EXPECT_EQ(soundcheck::Peak(std::span<const float>(stopped).last(11025)), 0.0f);
}

TEST(VehicleClipsTest, TheHornIsItsTwoTonesAThirdApart) {
  const auto& horn = Horn()->samples->get().samples;
  EXPECT_NEAR(soundcheck::StrongestHz(horn, 300, 400), 350, 1);
  EXPECT_NEAR(soundcheck::StrongestHz(horn, 400, 500), 440, 1);
  EXPECT_TRUE(Horn()->seamless);
}

TEST(SoundClipsTest, EveryClipStaysBelowFullScaleAndStartsEndsOrLoopsCleanly) {
  for (const auto& clip :
       {Horn(),           HornTap(),       DoorOpen(),      DoorClose(),      BrakeRelease(),
        PedalHiss(),      GearShift(),     ReverseBeeper(), IndicatorTicks(), TyreSqueal(),
        CollisionThump(), FuelPump(),      WashBrushes(),   Rain(),           Wind(),
        CityBed(),        BirdChirp(0),    Footstep(1),     CarHorn(),        BabyLaugh(),
        ButtonClick(),    SpecialButton(), Coin(),          RewardJingle(),   LevelComplete(),
        LevelFail()}) {
    const std::vector<float>& s = clip->samples->get().samples;
    ASSERT_GT(s.size(), 100u) << clip->name;
    // Its length was given before it was made: players end it by that length.
    EXPECT_EQ(clip->length, static_cast<float>(s.size()) / 44100) << clip->name;
    EXPECT_LT(soundcheck::Peak(s), 0.8f) << clip->name;
    if (clip->seamless) {
      // Played round twice, the joint is like any other moment of the sound.
      std::vector<float> twice(s);
      twice.insert(twice.end(), s.begin(), s.end());
      EXPECT_TRUE(soundcheck::Clicks(twice).empty()) << clip->name;
    } else {
      EXPECT_LT(std::fabs(s.front()), 0.01f) << clip->name;
      EXPECT_LT(std::fabs(s.back()), 0.01f) << clip->name;
    }
  }
}

// The music player's and the menu's tracks: long enough, and round again without a seam.
TEST(MusicTest, EveryTrackIsOverAMinuteAndLoopsWithoutASeam) {
  auto tracks = art::music::RadioTracks(scenes::DefaultDataDir());
  tracks.push_back(art::music::MenuTheme(scenes::DefaultDataDir()));
  ASSERT_GE(tracks.size(), 4u);
  for (const auto& track : tracks) {
    EXPECT_GE(track->length, 60) << track->name;
    EXPECT_TRUE(track->seamless) << track->name;
    std::string error;
    auto reader = platform::OggReader::Open(track->file, error);
    ASSERT_TRUE(reader) << error;
    ASSERT_EQ(reader->channels(), 2);
    ASSERT_EQ(reader->sampleRate(), 44100);
    EXPECT_FLOAT_EQ(track->length, static_cast<float>(reader->frames()) / 44100) << track->name;
    std::vector<float> all(reader->frames() * 2);
    ASSERT_EQ(reader->Read(all), reader->frames());
    std::vector<float> left;
    for (std::size_t i = 0; i < all.size(); i += 2) left.push_back(all[i]);
    EXPECT_LT(soundcheck::Peak(left), 0.95f) << track->name;
    EXPECT_GT(soundcheck::Rms(left), 0.03f) << track->name;
    const auto clicks = soundcheck::Clicks(left);  // none at a note's start or end
    EXPECT_TRUE(clicks.empty()) << track->name << ": " << clicks.size() << " clicks";
    // The last second into the first, as the loop plays them.
    std::vector<float> joint(left.end() - 44100, left.end());
    joint.insert(joint.end(), left.begin(), left.begin() + 44100);
    EXPECT_TRUE(soundcheck::Clicks(joint).empty()) << track->name;
    EXPECT_LT(std::fabs(left.back() - left.front()), 0.1f) << track->name;
  }
}

}  // namespace
