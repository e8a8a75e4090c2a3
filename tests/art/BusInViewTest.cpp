// The dressed bus as the chase camera sees it in a turn: its wheels and door leaves reach the
// frame (they are not buried in the body), opening the doors visibly changes it, and after dark
// its headlamps light the road ahead and its saloon glows.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "art/models/Street.h"
#include "platform/animation/Animator.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weather/SkyAndWeather.h"
#include "scenes/BusDressing.h"
#include "window/WindowFrames.h"

namespace {

using platform::GameObject;

constexpr int kWidth = 320, kHeight = 180;

class BusInViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = windowtest::WindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(frames.made());
    engine.Build([&] {
      auto& s = engine.activeScene();
      auto& road = s.CreateObject("Road").AddComponent<platform::MeshRenderer>();
      road.mesh = art::Share(art::Asphalt(-20, -40, 20, 60), "road");
      road.material = platform::MakeMaterial("road");
      bus = &s.CreateObject("Bus");
      bus->SetTag("Player");
      animator = &bus->AddComponent<platform::Animator>();
      looks = &scenes::DressBus(s, *bus, paint);
      GameObject& eye = s.CreateObject("ChaseCamera");
      eye.transform().SetPosition({9, 6, -13});
      eye.transform().SetRotation(platform::Quat::LookRotation(platform::Vec3{-9, -5, 15}));
      eye.AddComponent<platform::Camera>();
      sky = &s.CreateObject("Sky").AddComponent<platform::weather::SkyAndWeather>();
      sky->transitionTime = 0;
    });
  }

  using Pixels = std::unique_ptr<unsigned char, void (*)(void*)>;
  Pixels Render() {
    const auto file = frames.Shoot(engine, kWidth, kHeight);
    int w = 0, h = 0, channels = 0;
    return Pixels(stbi_load(file.c_str(), &w, &h, &channels, 4), stbi_image_free);
  }

  static int Changed(const Pixels& a, const Pixels& b) {
    int n = 0;
    for (int i = 0; i < kWidth * kHeight; ++i)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a.get()[i * 4 + c] - b.get()[i * 4 + c]) > 24) {
          ++n;
          break;
        }
    return n;
  }

  void Show(std::initializer_list<const char*> parts, bool on) {
    for (const char* name : parts) looks->FindChild(name)->SetActive(on);
  }

  platform::Engine engine;
  windowtest::FrameFolder frames;
  GameObject* bus = nullptr;
  GameObject* looks = nullptr;
  platform::Animator* animator = nullptr;
  platform::weather::SkyAndWeather* sky = nullptr;
  platform::MaterialRef paint = platform::MakeMaterial("bus_body");
};

TEST_F(BusInViewTest, WheelsAndDoorLeavesAreSeenAndTheDoorsOpenVisibly) {
  const Pixels whole = Render();
  ASSERT_TRUE(whole);
  Show({"WheelFR", "WheelRR"}, false);
  EXPECT_GT(Changed(whole, Render()), 40) << "the kerb-side wheels";
  Show({"WheelFR", "WheelRR"}, true);
  const char* leaves[] = {"FrontDoorLeaf1", "FrontDoorLeaf2", "MiddleDoorLeaf1", "MiddleDoorLeaf2"};
  Show({leaves[0], leaves[1], leaves[2], leaves[3]}, false);
  EXPECT_GT(Changed(whole, Render()), 40) << "the door leaves";
  Show({leaves[0], leaves[1], leaves[2], leaves[3]}, true);
  animator->SetBool("DoorOpen", true);
  engine.RunFor(2);
  EXPECT_GT(Changed(whole, Render()), 60) << "open doors";
}

// The wash leaves the paint wet: its yellow darker, as wet ground is.
TEST_F(BusInViewTest, WetPaintLooksDarker) {
  const Pixels dry = Render();
  paint->wet = 1;
  const Pixels wet = Render();
  ASSERT_TRUE(dry && wet);
  int yellow = 0, darker = 0;
  for (int i = 0; i < kWidth * kHeight; ++i) {
    const unsigned char *a = dry.get() + i * 4, *b = wet.get() + i * 4;
    if (a[0] < 150 || a[1] < 100 || a[2] > 80) continue;
    ++yellow;
    darker += a[0] + a[1] > b[0] + b[1] + 30 ? 1 : 0;
  }
  EXPECT_GT(yellow, 300) << "the body is in view";
  EXPECT_GT(darker, yellow * 3 / 4);
}

}  // namespace

// The lights a bus shows after dark: the headlamps' beam on the road ahead and the lit saloon
// behind the glass, each changing a good part of the frame at night and none of it by day.
TEST_F(BusInViewTest, AfterDarkTheBeamLightsTheRoadAndTheSaloonGlows) {
  const struct {
    int preset;
    const char* name;
    int least, most;  // pixels that the light changes
  } cases[] = {{6, "night", 200, kWidth * kHeight}, {0, "a clear day", 0, 0}};
  for (const auto& c : cases) {
    sky->SetWeatherPreset(c.preset);
    for (const char* light : {"HeadlampBeam", "CabinLight"}) {
      const Pixels lit = Render();
      Show({light}, false);
      const Pixels dark = Render();
      Show({light}, true);
      ASSERT_TRUE(lit && dark);
      EXPECT_GE(Changed(lit, dark), c.least) << light << " in " << c.name;
      EXPECT_LE(Changed(lit, dark), c.most) << light << " in " << c.name;
    }
  }
}
