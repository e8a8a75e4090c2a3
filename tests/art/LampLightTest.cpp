// A street lamp's pool of light as a player sees it from above: it brightens the road and the
// pavement under the lamp at night, and by day leaves the frame as it was.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <memory>
#include <string>

#include "art/models/Street.h"
#include "art/models/StreetFurniture.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/weather/SkyAndWeather.h"
#include "scenes/CityDressing.h"
#include "window/WindowFrames.h"

namespace {

using platform::GameObject;

constexpr int kWidth = 240, kHeight = 240;
constexpr float kKerb = 3.5f;  // the road's edge; the pavement lies beyond (+X)

class LampLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = windowtest::WindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(frames.made());
    engine.Build([&] {
      auto& s = engine.activeScene();
      auto show = [&](const char* name, platform::MeshRef mesh, platform::MaterialRef material) {
        GameObject& object = s.CreateObject(name);
        auto& drawn = object.AddComponent<platform::MeshRenderer>();
        drawn.mesh = std::move(mesh);
        drawn.material = std::move(material);
        return &object;
      };
      show("Road", art::Share(art::Asphalt(-20, -20, kKerb, 20), "road"),
           platform::MakeMaterial("road"));
      show("Pavement", art::Share(art::Pavement(kKerb, -20, 20, 20), "pavement"),
           platform::MakeMaterial("pavement"));
      // The lamp faces the road (-X), its post 0.6 m in from the kerb.
      const art::LampModel lamp = art::StreetLamp(0.6f);
      pool = show("Pool", art::Share(lamp.pool, "pool"), scenes::LampLight());
      pool->transform().SetPosition({kKerb + 0.6f, art::street::kKerbHeight, 0});
      pool->transform().SetRotation(platform::Quat::Euler(0, -90, 0));
      GameObject& eye = s.CreateObject("Camera");
      eye.transform().SetPosition({0, 22, -8});
      eye.transform().SetRotation(platform::Quat::LookRotation(platform::Vec3{0, -22, 8}));
      eye.AddComponent<platform::Camera>();
      sky = &s.CreateObject("Sky").AddComponent<platform::weather::SkyAndWeather>();
      sky->transitionTime = 0;
    });
  }
  // The mean brightness of the middle of the frame, where the pool lies.
  float MiddleBrightness() {
    const auto file = frames.Shoot(engine, kWidth, kHeight);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &w, &h, &channels, 3), stbi_image_free);
    EXPECT_TRUE(pixels) << "no frame at " << file;
    return pixels ? windowtest::MeanLuma(pixels.get(), w, h, 0.25f, 0.25f, 0.75f, 0.75f) : 0;
  }

  platform::Engine engine;
  windowtest::FrameFolder frames;
  GameObject* pool = nullptr;
  platform::weather::SkyAndWeather* sky = nullptr;
};

TEST_F(LampLightTest, ThePoolLightsTheGroundAtNightOnly) {
  const struct {
    int preset;
    const char* name;
    float least, most;  // how much brighter the pool makes the middle of the frame
  } cases[] = {{6, "night", 20, 255}, {0, "a clear day", -1, 1}, {5, "heavy rain", -1, 1}};
  for (const auto& c : cases) {
    sky->SetWeatherPreset(c.preset);
    pool->SetActive(false);
    const float dark = MiddleBrightness();
    pool->SetActive(true);
    const float lit = MiddleBrightness();
    EXPECT_GE(lit - dark, c.least) << c.name;
    EXPECT_LE(lit - dark, c.most) << c.name;
  }
}

}  // namespace
