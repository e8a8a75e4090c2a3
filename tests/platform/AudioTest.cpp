// The null audio backend: clips end on scaled time, one-shots overlap, the global pause holds.
#include <gtest/gtest.h>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"

using namespace platform;

namespace {

// Runs one AudioSource through simulated engine time and reads its playing state back between
// runs. SetUp builds the scene before each test, so the borrowed player pointer is null until
// then.
class AudioTest : public ::testing::Test {
 protected:
  Engine engine;
  AudioSource* player = nullptr;
  void SetUp() override {
    engine.Build(
        [&] { player = &engine.activeScene().CreateObject("p").AddComponent<AudioSource>(); });
  }
};

TEST_F(AudioTest, ClipEndsAfterItsLengthOfScaledTime) {
  player->clip = MakeClip("jingle", 0.5f);
  player->Play();
  // Leaves the 0.5 s clip 0.05 s short of its end. The second at zero scale adds nothing, and the
  // last 0.1 s carries it to 0.55 s.
  engine.RunFor(0.45);
  EXPECT_TRUE(player->isPlaying());
  engine.time().timeScale = 0;
  engine.RunFor(1.0);
  EXPECT_TRUE(player->isPlaying());
  engine.time().timeScale = 1;
  engine.RunFor(0.1);
  EXPECT_FALSE(player->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapAndGlobalPauseHoldsPlayback) {
  auto click = MakeClip("click", 0.2f);
  player->PlayOneShot(click);
  player->PlayOneShot(click);
  EXPECT_EQ(player->oneShotsPlaying(), 2u);
  engine.system<AudioSystem>().SetPaused(true);
  engine.RunFor(1.0);
  EXPECT_EQ(player->oneShotsPlaying(), 2u);
  engine.system<AudioSystem>().SetPaused(false);
  // Longer than the 0.2 s click, so both one-shots run out. Had the paused second counted, they
  // would have ended before the check above.
  engine.RunFor(0.25);
  EXPECT_FALSE(player->isPlaying());
  // Playing one-shots must not leave further sources in the scene.
  EXPECT_EQ(engine.FindObjectsOfType<AudioSource>().size(), 1u);
}

TEST_F(AudioTest, PauseKeepsPositionAndStopRewinds) {
  player->clip = MakeClip("song", 10);
  player->Play();
  engine.RunFor(1.0);
  player->Pause();
  float at = player->playbackTime();
  engine.RunFor(1.0);
  EXPECT_FLOAT_EQ(player->playbackTime(), at);
  player->UnPause();
  player->Stop();
  EXPECT_FALSE(player->isPlaying());
  EXPECT_EQ(player->playbackTime(), 0.0f);
}

}  // namespace
