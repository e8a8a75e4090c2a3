// What the lamps and signs show a player after dark: a model under a street lamp is brighter
// than the same model away from the lamps, a model in parts is lit as one, and a stop's sign is
// lit so that its name reads; by day none of it changes the frame.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <memory>
#include <string>

#include "art/Palette.h"
#include "art/models/MeshBuilder.h"
#include "art/models/Stations.h"
#include "art/models/Street.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLights.h"
#include "platform/weather/SkyAndWeather.h"
#include "window/WindowFrames.h"

namespace {

using platform::GameObject;
using platform::Vec3;

constexpr int kWidth = 200, kHeight = 200;
constexpr int kNight = 6, kClear = 0;

// The same sign as it was before signs were lit: every vertex opaque and taking no light.
art::Mesh Unlit(art::Mesh mesh) {
  for (platform::MeshVertex& v : mesh.vertices) {
    platform::ui::Color c = v.color.color();
    c.a = 1;
    v.color = c;
  }
  return mesh;
}

class NightLightTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = windowtest::WindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    ASSERT_TRUE(frames.made());
    engine.Build([&] {
      auto& s = engine.activeScene();
      auto& road = s.CreateObject("Road").AddComponent<platform::MeshRenderer>();
      road.mesh = art::Share(art::Asphalt(-30, -30, 30, 30), "road");
      road.material = platform::MakeMaterial("road");
      // A pale van, its side to the camera, with a door as a part of its own.
      van = &Show(s, "Van", art::Box({12, 2, 2}, art::palette::canopy), nullptr);
      van->transform().SetPosition({-4, 1, 0});
      door = &Show(s, "Door", art::Box({1, 1.6f, 0.1f}, art::palette::canopy), van);
      door->transform().SetLocalPosition({5.5f, 0, -1.05f});
      sign = &Show(s, "Sign", art::StopSign("MILL STREET"), nullptr);
      sign->transform().SetPosition({0, 0, 30});  // out of view unless asked for
      lamps = &s.CreateObject("Lamps").AddComponent<platform::PointLights>();
      GameObject& eye = s.CreateObject("Camera");
      eye.transform().SetPosition({0, 2, -8});
      eye.transform().SetRotation(platform::Quat::LookRotation(Vec3{0, -0.8f, 8}));
      eye.AddComponent<platform::Camera>();
      sky = &s.CreateObject("Sky").AddComponent<platform::weather::SkyAndWeather>();
      sky->transitionTime = 0;
    });
  }

  GameObject& Show(platform::Scene& s, const char* name, art::Mesh mesh, GameObject* parent) {
    GameObject& object = s.CreateObject(name, parent);
    auto& drawn = object.AddComponent<platform::MeshRenderer>();
    drawn.mesh = art::Share(std::move(mesh), name);
    drawn.material = platform::MakeMaterial("plain");
    return object;
  }

  // The mean brightness of the frame's part from (x0, y0) to (x1, y1), in fractions of it.
  float Brightness(float x0, float y0, float x1, float y1) {
    const auto file = frames.Shoot(engine, kWidth, kHeight);
    int w = 0, h = 0, channels = 0;
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load(file.c_str(), &w, &h, &channels, 3), stbi_image_free);
    EXPECT_TRUE(pixels) << "no frame at " << file;
    return pixels ? windowtest::MeanLuma(pixels.get(), w, h, x0, y0, x1, y1) : 0;
  }
  float Van() { return Brightness(0.3f, 0.4f, 0.45f, 0.6f); }
  float Door() { return Brightness(0.6f, 0.4f, 0.7f, 0.6f); }

  platform::Engine engine;
  windowtest::FrameFolder frames;
  GameObject *van = nullptr, *door = nullptr, *sign = nullptr;
  platform::PointLights* lamps = nullptr;
  platform::weather::SkyAndWeather* sky = nullptr;
};

TEST_F(NightLightTest, AModelUnderALampIsLitAfterDarkOnly) {
  const struct {
    int preset;
    const char* name;
    float least, most;  // how much brighter the van is with a lamp over it
  } cases[] = {{kNight, "night", 15, 255}, {kClear, "a clear day", -1, 1}};
  for (const auto& c : cases) {
    sky->SetWeatherPreset(c.preset);
    lamps->SetPoints({{-4, 7, 40}});
    const float away = Van();
    lamps->SetPoints({{-4, 7, 1.5f}});
    const float under = Van();
    EXPECT_GE(under - away, c.least) << c.name;
    EXPECT_LE(under - away, c.most) << c.name;
  }
}

// The lamp stands over the door but out of reach of where the van stands: the door, a part of
// the van, stays as dark as the van rather than shining out of it.
TEST_F(NightLightTest, APartIsLitAsTheModelItBelongsTo) {
  sky->SetWeatherPreset(kNight);
  const float apart = Door() - Van();
  lamps->SetPoints({{door->transform().position().x + 4, 7, 0}});
  EXPECT_NEAR(Door() - Van(), apart, 2);
}

TEST_F(NightLightTest, AStopSignIsLitAfterDarkSoThatItsNameReads) {
  const art::Mesh lit = art::StopSign("MILL STREET");
  van->SetActive(false);
  sign->transform().SetPosition({0, -0.9f, -4});
  sign->transform().SetRotation(platform::Quat::Euler(0, 180, 0));
  auto* drawn = sign->GetComponent<platform::MeshRenderer>();
  auto face = [&](const art::Mesh& mesh) {
    drawn->mesh = art::Share(mesh, "sign");
    return Brightness(0.36f, 0.38f, 0.64f, 0.54f);
  };
  const struct {
    int preset;
    const char* name;
    float least, most;  // how much brighter the lit sign's face is than an unlit one
  } cases[] = {{kNight, "night", 20, 255}, {kClear, "a clear day", -1, 1}};
  for (const auto& c : cases) {
    sky->SetWeatherPreset(c.preset);
    const float unlit = face(Unlit(lit)), shown = face(lit);
    EXPECT_GE(shown - unlit, c.least) << c.name;
    EXPECT_LE(shown - unlit, c.most) << c.name;
  }
}

}  // namespace
