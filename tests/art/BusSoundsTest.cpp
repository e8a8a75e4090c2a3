// The bus's sounds follow what it does: gear changes click and dip the engine, the air brake
// lets go once it stands, reverse beeps, the turbo dumps its air when the pedal lifts, and a
// hit thumps as hard as it was.
#include "art/sound/BusSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SoundChecks.h"
#include "art/sound/VehicleClips.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

using namespace platform;

namespace {

// Which clips were started, and how loud the one-shots were asked to be.
class ClipLog final : public AudioBackend {
 public:
  std::vector<std::string> started;
  void Started(const AudioSource&, const AudioClip& clip, bool) override {
    started.push_back(clip.name);
  }
  void Stopped(const AudioSource&) override {}
  void SetPaused(bool) override {}
  long Count(const std::string& name) const {
    return std::count(started.begin(), started.end(), name);
  }
};

class BusSoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.system<AudioSystem>().SetBackend(&clips);
    engine.Build([&] {
      engine.activeScene().CreateObject("Road").AddComponent<MeshCollider>().AddQuad(-900, -900,
                                                                                     900, 900);
      bus = &engine.activeScene().CreateObject("Bus");
      auto& rb = bus->AddComponent<Rigidbody>();
      rb.mass = 12000;
      rb.centerOfMass = {0, 0.7f, 0};
      auto& body = bus->AddComponent<BoxCollider>();
      body.size = {2.5f, 2.6f, 11.5f};
      body.center = {0, 1.9f, 0};
      vehicle = &bus->AddComponent<VehicleController>();
      sounds = &art::sound::AddBusSounds(engine.activeScene(), *bus);
    });
    engine.RunFor(1);
  }
  void TearDown() override { engine.system<AudioSystem>().SetBackend(nullptr); }
  void Drive(float throttle, float brake, double seconds) {
    VehicleInput in;
    in.throttle = throttle;
    in.brake = brake;
    vehicle->SetInput(in);
    engine.RunFor(seconds);
  }

  Engine engine;
  ClipLog clips;
  GameObject* bus = nullptr;
  VehicleController* vehicle = nullptr;
  art::sound::BusSounds* sounds = nullptr;
};

TEST_F(BusSoundsTest, ADriveOffAndAStopSoundAsABusDoes) {
  Drive(1, 0, 12);  // full pull through the gears
  EXPECT_GE(clips.Count("gear_shift"), 2);
  EXPECT_EQ(clips.Count("brake_release"), 0);
  Drive(0, 0, 0.5);  // the foot comes off after a long pull
  EXPECT_EQ(clips.Count("pedal_hiss"), 1);
  Drive(0, 1, 8);  // to a stand, and held there
  EXPECT_LT(vehicle->speed(), 0.5f);
  EXPECT_EQ(clips.Count("brake_release"), 1);  // once, not every frame it stands
  EXPECT_FALSE(sounds->reverse->isPlaying());
}

TEST_F(BusSoundsTest, ReverseBeepsUntilTheBusGoesForwardAgain) {
  Drive(0, 1, 1.5);  // a brake held at a stand selects reverse
  ASSERT_LT(vehicle->currentGear(), 0);
  EXPECT_TRUE(sounds->reverse->isPlaying());
  Drive(1, 0, 2);
  ASSERT_GE(vehicle->currentGear(), 0);
  EXPECT_FALSE(sounds->reverse->isPlaying());
}

TEST_F(BusSoundsTest, TheEngineRunsDownWhenSwitchedOffAndCatchesWhenStarted) {
  soundcheck::Capture out;  // the voice glides only as it plays
  engine.system<AudioSystem>().AddOutput(out);
  engine.RunFor(0.5);
  const float idle = sounds->voice->firingHz();
  EXPECT_NEAR(idle, 35, 1);
  vehicle->StopEngine();
  engine.RunFor(0.2);
  EXPECT_GT(sounds->voice->firingHz(), 0.3f * idle);  // still turning
  EXPECT_LT(sounds->voice->firingHz(), 0.9f * idle);
  engine.RunFor(2);
  EXPECT_EQ(sounds->voice->firingHz(), 0);
  vehicle->StartEngine();
  engine.RunFor(0.05);
  EXPECT_GT(sounds->voice->firingHz(), 10);  // the crank
  EXPECT_LT(sounds->voice->firingHz(), 0.6f * idle);
  engine.RunFor(1.5);
  EXPECT_NEAR(sounds->voice->firingHz(), idle, 1);
  engine.system<AudioSystem>().RemoveOutput(out);
}

TEST_F(BusSoundsTest, AHitThumpsAsHardAsItWasAndATouchIsSilent) {
  struct Case {
    float closing;  // m/s
    bool heard;
    float volume;
  } cases[] = {{0.5f, false, 0}, {2, true, 0.25f}, {8, true, 1}, {20, true, 1}};
  for (const Case& c : cases) {
    engine.RunFor(0.5);  // apart from the last
    const std::size_t before = sounds->effects->oneShots().size();
    Collision hit;
    hit.normal = {0, 0, -1};
    hit.relativeVelocity = {0, 0, c.closing};
    sounds->OnCollisionEnter(hit);
    const auto& shots = sounds->effects->oneShots();
    ASSERT_EQ(shots.size(), before + (c.heard ? 1 : 0)) << c.closing;
    if (c.heard) {
      EXPECT_EQ(shots.back().clip, art::sound::CollisionThump());
      EXPECT_NEAR(shots.back().volume, c.volume, 0.01f) << c.closing;
    }
  }
}

}  // namespace
