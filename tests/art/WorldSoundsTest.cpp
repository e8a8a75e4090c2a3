// The town's placed sounds follow what their objects do: a car's engine by its speed and its
// horn when held up, a walker's steps by the ground covered, a station's loop while it works.
#include <gtest/gtest.h>

#include "SoundChecks.h"
#include "art/sound/CarSound.h"
#include "art/sound/Footsteps.h"
#include "art/sound/SoundWhile.h"
#include "art/sound/WorldClips.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace platform;

namespace {

// Counts the starts of one clip.
class StartCount final : public AudioBackend {
 public:
  explicit StartCount(std::string name) : name_(std::move(name)) {}
  int count = 0;
  void Started(const AudioSource&, const AudioClip& clip, bool) override {
    count += clip.name == name_;
  }
  void Stopped(const AudioSource&) override {}
  void SetPaused(bool) override {}

 private:
  std::string name_;
};

class WorldSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override { engine.system<AudioSystem>().AddOutput(out); }
  void TearDown() override {
    engine.system<AudioSystem>().RemoveOutput(out);
    engine.system<AudioSystem>().SetBackend(nullptr);
  }
  GameObject& Make(const char* name) { return engine.activeScene().CreateObject(name); }
  // Moves `object` along x at `speed` m/s for `seconds`, a frame at a time.
  void Move(GameObject& object, float speed, double seconds) {
    for (double t = 0; t < seconds; t += 1.0 / 60) {
      object.transform().Translate({speed / 60, 0, 0});
      engine.Step();
    }
  }
  Engine engine;
  soundcheck::Capture out;  // so the live voices play
};

TEST_F(WorldSoundsTest, ACarsEngineFollowsItsSpeedAndItBeepsOnceWhenHeldUp) {
  StartCount beeps("car_horn");
  engine.system<AudioSystem>().SetBackend(&beeps);
  bool held = false;
  art::sound::CarSound* car = nullptr;
  GameObject* object = nullptr;
  engine.Build([&] {
    object = &Make("Car");
    car = &art::sound::AddCarSound(engine.activeScene(), *object, 3);
    car->blocked = [&] { return held; };
  });
  Move(*object, 0, 1);
  const float idle = car->voice->firingHz();
  Move(*object, 7, 3);
  EXPECT_GT(car->voice->firingHz(), 1.3f * idle);
  EXPECT_TRUE(car->engineSound->isPlaying());
  held = true;
  Move(*object, 0, 2);
  EXPECT_EQ(beeps.count, 0);  // patience first
  Move(*object, 0, 4);
  EXPECT_EQ(beeps.count, 1);  // one beep a hold, not a stream of them
  held = false;
  Move(*object, 0, 1);
  held = true;
  Move(*object, 0, 3);
  EXPECT_EQ(beeps.count, 2);
}

TEST_F(WorldSoundsTest, APassingCarSoundsHigherComingThanGoing) {
  art::sound::CarSound* car = nullptr;
  GameObject* object = nullptr;
  engine.Build([&] {
    Make("Ears").AddComponent<AudioListener>();
    object = &Make("Car");
    object->transform().SetPosition({-70, 0, 3});
    car = &art::sound::AddCarSound(engine.activeScene(), *object, 4);
  });
  Move(*object, 17.5f, 3);  // closing in, at the same speed in the same gear both ways
  const float coming = car->voice->firingHz();
  Move(*object, 17.5f, 2.5);
  const float going = car->voice->firingHz();
  EXPECT_NEAR(coming / going, (343 + 17.5f) / (343 - 17.5f), 0.02f);
}

TEST_F(WorldSoundsTest, AWalkerStepsAtItsStrideAndAJumpIsNoWalk) {
  GameObject* walker = nullptr;
  art::sound::Footsteps* steps = nullptr;
  engine.Build([&] {
    walker = &Make("Passenger1");
    steps = &art::sound::AddFootsteps(*walker, 0);
  });
  std::size_t heard = 0;
  steps->source->volume = 0.5f;
  for (int f = 0; f < 300; ++f) {  // 5 s at 1.4 m/s: 7 m, about nine strides
    walker->transform().Translate({1.4f / 60, 0, 0});
    engine.Step();
    heard += steps->source->oneShotsPlaying() > 0 && f % 6 == 0;
  }
  EXPECT_GE(heard, 5u);
  engine.RunFrames(30);
  walker->transform().Translate({30, 0, 0});  // boarded: gone in one frame
  engine.RunFrames(2);
  EXPECT_EQ(steps->source->oneShotsPlaying(), 0u);
}

TEST_F(WorldSoundsTest, AStationsLoopSoundsWhileItWorks) {
  bool working = false;
  art::sound::SoundWhile* pump = nullptr;
  engine.Build([&] {
    pump = &art::sound::AddSoundWhile(engine.activeScene(), Make("FuelStation"),
                                      art::sound::FuelPump(), 0.8f, [&] { return working; });
  });
  engine.RunFrames(5);
  EXPECT_FALSE(pump->source->isPlaying());
  working = true;
  engine.RunFrames(5);
  EXPECT_TRUE(pump->source->isPlaying());
  EXPECT_EQ(pump->source->spatialBlend, 1.0f);
  working = false;
  engine.RunFrames(5);
  EXPECT_FALSE(pump->source->isPlaying());
}

}  // namespace
