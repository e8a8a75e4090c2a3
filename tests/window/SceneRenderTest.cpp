// Rendered frames read back: what a player sees of the bus, the sun's shadow, the sky in each
// kind of weather, the seasons, falling particles, hidden trigger zones and colour grading.
#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/gl/Grading.h"
#include "platform/gl/Renderer.h"
#include "platform/physics/BoxCollider.h"
#include "platform/quality/ColorGrading.h"
#include "platform/quality/QualitySettings.h"
#include "platform/render/Camera.h"
#include "platform/weather/SkyAndWeather.h"
#include "platform/window/RunWindow.h"
#include "window/TestMeshes.h"
#include "window/WindowFrames.h"

using namespace platform;

namespace {

constexpr int kWidth = 320, kHeight = 180;
enum Quality { kLow = 0, kMedium = 1, kHigh = 2 };
enum Preset { kClear = 0, kRain = 5, kNight = 6, kSnow = 8 };

struct Picture {
  int width = 0, height = 0;
  std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
  const unsigned char* At(int x, int y) const { return data.get() + (y * width + x) * 4; }
  float Luma(int x, int y) const {
    const unsigned char* p = At(x, y);
    return 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
  }
  // Counts the pixels in rows [top, bottom) that pass `test`.
  template <class Test>
  int Count(int top, int bottom, Test test) const {
    int n = 0;
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x) n += test(At(x, y)) ? 1 : 0;
    return n;
  }
  // The mean colour of rows [top, bottom).
  std::array<float, 3> Mean(int top, int bottom) const {
    std::array<float, 3> sum{};
    for (int y = top; y < bottom; ++y)
      for (int x = 0; x < width; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += At(x, y)[c];
    for (float& s : sum) s /= static_cast<float>((bottom - top) * width);
    return sum;
  }
};

float ColourDistance(const std::array<float, 3>& a, const std::array<float, 3>& b) {
  return std::sqrt((a[0] - b[0]) * (a[0] - b[0]) + (a[1] - b[1]) * (a[1] - b[1]) +
                   (a[2] - b[2]) * (a[2] - b[2]));
}

// Pixels of rows [top, bottom) that differ by more than `by` in any channel.
int Changed(const Picture& a, const Picture& b, int top, int bottom, int by) {
  int n = 0;
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < a.width; ++x)
      for (int c = 0; c < 3; ++c)
        if (std::abs(a.At(x, y)[c] - b.At(x, y)[c]) > by) {
          ++n;
          break;
        }
  return n;
}

class SceneRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const std::string why = windowtest::WindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    Build();
  }

  // A bus on a road through grass, a building beside it, a bus-stop zone ahead, seen from
  // behind and to the right as the chase camera shows it in a turn.
  void Build() {
    Scene& s = engine.activeScene();
    engine.Build([&] {
      GameObject& grass = s.CreateObject("Grass");
      testmesh::Show(grass, testmesh::Ground(300, 300), {0.42f, 0.75f, 0.35f, 1});
      GameObject& road = s.CreateObject("Road");
      road.transform().SetPosition({0, 0.02f, 0});
      testmesh::Show(road, testmesh::Ground(14, 300), {0.24f, 0.25f, 0.27f, 1});
      GameObject& building = s.CreateObject("Building");
      building.transform().SetPosition({-16, 0, 30});
      testmesh::Show(building, testmesh::Box({12, 18, 14}), {0.85f, 0.75f, 0.62f, 1});

      bus = &s.CreateObject("Bus");
      bus->SetTag("Player");
      GameObject& body = s.CreateObject("Body", bus);
      body.transform().SetLocalPosition({0, 0.6f, 0});
      testmesh::Show(body, testmesh::Box({2.55f, 2.5f, 12}), {0.96f, 0.71f, 0, 1});
      for (float z : {-3.5f, 3.5f})
        for (float x : {-1.2f, 1.2f}) {
          GameObject& wheel = s.CreateObject("Wheel", bus);
          wheel.transform().SetLocalPosition({x, 0, z});
          testmesh::Show(wheel, testmesh::Box({0.4f, 1, 1}), {0.05f, 0.05f, 0.05f, 1});
        }
      for (float z : {4.5f, 0.5f}) {
        GameObject& door = s.CreateObject("Door", bus);
        door.transform().SetLocalPosition({1.3f, 0.6f, z});
        testmesh::Show(door, testmesh::Box({0.06f, 2, 1.2f}), {0.8f, 0.15f, 0.8f, 1});
        doors.push_back(&door);
      }

      zone = &s.CreateObject("StopZone");
      zone->transform().SetPosition({2, 1, 14});
      auto& trigger = zone->AddComponent<BoxCollider>();
      trigger.size = {8, 2, 6};
      trigger.isTrigger = true;

      GameObject& eye = s.CreateObject("ChaseCamera");
      eye.transform().SetPosition({9, 6, -13});
      eye.transform().SetRotation(Quat::LookRotation(Vec3{-9, -5, 17}.Normalized()));
      camera = &eye.AddComponent<Camera>();
      grading = &eye.AddComponent<ColorGrading>();
      grading->SetEnabled(false);

      sky = &s.CreateObject("Sky").AddComponent<weather::SkyAndWeather>();
    });
  }

  void Weather(int preset, weather::Season season = weather::Season::Summer) {
    sky->transitionTime = 0;
    sky->SetWeatherPreset(preset);
    sky->ChangeSeason(season);
  }

  Picture Render(Quality quality, bool debugDraw = false, int frames = 2) {
    engine.system<QualitySettings>().SetQualityLevel(quality);
    const std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
    const auto file = std::filesystem::path(::testing::TempDir()) /
                      ("citybus-" + test + "-" + std::to_string(shots++) + ".png");
    WindowOptions options;
    options.window.width = kWidth;
    options.window.height = kHeight;
    options.maxFrames = frames;
    options.sound = false;
    options.debugDraw = debugDraw;
    options.screenshot = file;
    EXPECT_EQ(RunWindow(engine, options), 0);
    Picture p;
    int channels = 0;
    p.data.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4));
    EXPECT_TRUE(p.data) << "no frame at " << file;
    if (const char* keep = std::getenv("CITYBUS_KEEP_FRAMES"))
      std::filesystem::copy_file(file, std::filesystem::path(keep) / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing);
    return p;
  }

  Engine engine;
  GameObject* bus = nullptr;
  GameObject* zone = nullptr;
  std::vector<GameObject*> doors;
  Camera* camera = nullptr;
  ColorGrading* grading = nullptr;
  weather::SkyAndWeather* sky = nullptr;
  int shots = 0;
};

bool Yellow(const unsigned char* p) {
  return p[0] > 170 && p[1] > 110 && p[2] < 90;
}
bool Tyre(const unsigned char* p) {
  return p[0] < 40 && p[1] < 40 && p[2] < 40;
}
bool DoorPaint(const unsigned char* p) {
  return p[0] > 110 && p[2] > 110 && p[1] < 80;
}

TEST_F(SceneRenderTest, TheBusIsDrawnWithItsWheelsAndDoors) {
  Picture shot = Render(kLow);
  ASSERT_TRUE(shot.data);
  EXPECT_EQ(shot.width, kWidth);
  EXPECT_GT(shot.Count(0, kHeight, Yellow), 1000) << "the body";
  EXPECT_GT(shot.Count(0, kHeight, Tyre), 30) << "the wheels";
  EXPECT_GT(shot.Count(0, kHeight, DoorPaint), 30) << "the doors";
  for (GameObject* door : doors) door->SetActive(false);
  EXPECT_EQ(Render(kLow).Count(0, kHeight, DoorPaint), 0) << "hidden parts are not drawn";
}

// Without shadows the bus changes only the pixels it covers; with them, also the ground around.
TEST_F(SceneRenderTest, TheSunCastsTheBusShadowOnHighButNotOnLow) {
  camera->transform().SetPosition({0, 12, -16});
  camera->transform().SetRotation(Quat::LookRotation(Vec3{0, -12, 20}.Normalized()));
  Picture low = Render(kLow), high = Render(kHigh);
  bus->SetActive(false);
  Picture lowEmpty = Render(kLow), highEmpty = Render(kHigh);
  ASSERT_TRUE(low.data && high.data && lowEmpty.data && highEmpty.data);
  int shadow = 0, covered = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const bool bus = std::abs(low.Luma(x, y) - lowEmpty.Luma(x, y)) > 6;
      covered += bus ? 1 : 0;
      shadow += !bus && high.Luma(x, y) < highEmpty.Luma(x, y) - 20 ? 1 : 0;
    }
  EXPECT_GT(covered, 1000) << "the bus is in view";
  EXPECT_GT(shadow, 300) << "the road and grass beside the bus lie in its shadow";
}

// The sun stands behind and to the right of a bus driving north: a tower out of view behind the
// camera still throws its shadow onto the road ahead.
TEST_F(SceneRenderTest, ACasterOutOfViewStillShadowsWhatIsInView) {
  bus->SetActive(false);
  camera->transform().SetPosition({0, 6, -16});
  camera->transform().SetRotation(Quat::LookRotation(Vec3{0, -0.5f, 1}.Normalized()));
  GameObject* tower = nullptr;
  engine.Build([&] {
    tower = &engine.activeScene().CreateObject("Tower");
    tower->transform().SetPosition({30, 0, -22});
    testmesh::Show(*tower, testmesh::Box({6, 40, 6}), {0.85f, 0.75f, 0.62f, 1});
  });
  Picture shaded = Render(kHigh);
  tower->SetActive(false);
  Picture open = Render(kHigh);
  ASSERT_TRUE(shaded.data && open.data);
  int darker = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) darker += shaded.Luma(x, y) < open.Luma(x, y) - 20 ? 1 : 0;
  EXPECT_GT(darker, 300);
}

// Moves its object the same way every frame, as the bus drives.
struct Drive : Component {
  Vec3 step;
  void Update() override { transform().SetPosition(transform().position() + step); }
};

// The sun's map a frame samples was drawn the frame before: a moving bus must not lie in the
// shadow of where it was then. Each way it drives, it looks as it does standing where it ends.
TEST_F(SceneRenderTest, ADrivingBusIsNotShadowedByWhereItWas) {
  camera->transform().SetPosition({0, 12, -16});
  camera->transform().SetRotation(Quat::LookRotation(Vec3{0, -12, 20}.Normalized()));
  constexpr int kFrames = 4;
  Drive& drive = bus->AddComponent<Drive>();
  for (Vec3 step : {Vec3{0, 0, 0.5f}, Vec3{0, 0, -0.5f}, Vec3{0.5f, 0, 0}, Vec3{-0.5f, 0, 0}}) {
    bus->transform().SetPosition({0, 0, 0});
    drive.step = step;
    Picture driving = Render(kHigh, false, kFrames);
    drive.step = {0, 0, 0};
    bus->transform().SetPosition(step * kFrames);
    Picture standing = Render(kHigh, false, kFrames);
    ASSERT_TRUE(driving.data && standing.data);
    int body = 0, darker = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) {
        if (!Yellow(standing.At(x, y)) && !Yellow(driving.At(x, y))) continue;
        ++body;
        darker += driving.Luma(x, y) < standing.Luma(x, y) - 20 ? 1 : 0;
      }
    EXPECT_GT(body, 500) << "the bus is in view";
    EXPECT_LT(darker, body / 50) << "driving " << step.x << ", " << step.z;
  }
}

// The view is drawn in two parts, shadowed near the eye and unshadowed beyond: the ground runs on
// past the line between them, with no sky showing through.
TEST_F(SceneRenderTest, TheGroundRunsOnPastWhereTheShadowsEnd) {
  bus->SetActive(false);
  camera->transform().SetPosition({0, 8, -140});
  camera->transform().SetRotation(Quat::LookRotation(Vec3{0, -0.1f, 1}.Normalized()));
  auto skyLike = [](const unsigned char* p) { return p[2] > 150 && p[2] >= p[1]; };
  for (Quality quality : {kMedium, kHigh}) {
    Picture shot = Render(quality);
    ASSERT_TRUE(shot.data);
    EXPECT_EQ(shot.Count(kHeight / 2, kHeight, skyLike), 0) << "quality " << quality;
  }
}

TEST_F(SceneRenderTest, EachKindOfWeatherHasItsOwnSky) {
  camera->transform().SetRotation(Quat::LookRotation(Vec3{0, 0.35f, 1}.Normalized()));
  std::vector<std::array<float, 3>> skies;
  for (int preset : {kClear, kRain, kSnow, kNight}) {
    Weather(preset);
    Picture shot = Render(kLow);
    ASSERT_TRUE(shot.data);
    skies.push_back(shot.Mean(0, kHeight / 3));
  }
  for (std::size_t a = 0; a < skies.size(); ++a)
    for (std::size_t b = a + 1; b < skies.size(); ++b)
      EXPECT_GT(ColourDistance(skies[a], skies[b]), 20) << "presets " << a << " and " << b;
  EXPECT_GT(skies[0][2], skies[0][0] + 20) << "a clear sky is blue";
  EXPECT_LT(skies[3][0] + skies[3][1] + skies[3][2], 150) << "the night sky is dark";
}

TEST_F(SceneRenderTest, WinterGroundIsWhiterThanSummer) {
  Weather(kClear, weather::Season::Summer);
  std::array<float, 3> summer = Render(kLow).Mean(kHeight * 2 / 3, kHeight);
  Weather(kClear, weather::Season::Winter);
  std::array<float, 3> winter = Render(kLow).Mean(kHeight * 2 / 3, kHeight);
  auto spread = [](const std::array<float, 3>& c) {
    return std::max({c[0], c[1], c[2]}) - std::min({c[0], c[1], c[2]});
  };
  EXPECT_GT(winter[0] + winter[1] + winter[2], summer[0] + summer[1] + summer[2] + 90);
  EXPECT_LT(spread(winter), spread(summer)) << "snow is white, not a brighter green";
}

TEST_F(SceneRenderTest, RainAndSnowFallWhileAClearSkyStaysStill) {
  auto moved = [&](int preset) {
    Weather(preset);
    Picture before = Render(kHigh);
    engine.RunFor(0.3);
    Picture after = Render(kHigh);
    return Changed(before, after, 0, kHeight, 24);
  };
  const int clear = moved(kClear);
  EXPECT_GT(moved(kRain), clear + 150) << "rain streaks move";
  EXPECT_GT(moved(kSnow), clear + 150) << "snowflakes move";
}

TEST_F(SceneRenderTest, TriggerZonesAreDrawnOnlyInTheDebugView) {
  Picture withZone = Render(kLow);
  zone->SetActive(false);
  Picture withoutZone = Render(kLow);
  EXPECT_EQ(Changed(withZone, withoutZone, 0, kHeight, 3), 0);
  zone->SetActive(true);
  EXPECT_GT(Changed(withZone, Render(kLow, true), 0, kHeight, 10), 500)
      << "the debug view shows the zone and the colliders";
}

// The models are graded per vertex and the sky per pixel; either way a graded pixel is the plain
// one graded, as the settings screen's grading would show it.
TEST_F(SceneRenderTest, TheColourGradingSwitchChangesTheFrame) {
  Picture plain = Render(kHigh);
  grading->SetEnabled(true);
  Picture graded = Render(kHigh);
  EXPECT_GT(Changed(plain, graded, 0, kHeight, 8), kWidth * kHeight / 3);
  int unlike = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const unsigned char *p = plain.At(x, y), *g = graded.At(x, y);
      const ui::Color want = gl::Grade({p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1}, *grading);
      const float off = std::max({std::fabs(want.r * 255 - g[0]), std::fabs(want.g * 255 - g[1]),
                                  std::fabs(want.b * 255 - g[2])});
      if (off > 6) ++unlike;
    }
  EXPECT_LT(unlike, kWidth * kHeight / 50) << "pixels graded otherwise than the grading says";
  grading->SetEnabled(false);
  EXPECT_LT(Changed(plain, Render(kHigh), 0, kHeight, 8), kWidth * kHeight / 50);
}

// Low and high draw fewer pixels than the window has and scale them up into it: the picture
// still fills the window the right way round, and region by region the two agree.
TEST_F(SceneRenderTest, TheScaledUpSceneFillsTheWindowTheRightWayRound) {
  Picture low = Render(kLow), high = Render(kHigh);
  ASSERT_TRUE(low.data && high.data);
  constexpr int kColumns = 4, kRows = 3;
  auto cell = [](const Picture& p, int column, int row) {
    std::array<float, 3> sum{};
    const int x0 = kWidth * column / kColumns, x1 = kWidth * (column + 1) / kColumns;
    const int y0 = kHeight * row / kRows, y1 = kHeight * (row + 1) / kRows;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        for (int c = 0; c < 3; ++c) sum[c] += p.At(x, y)[c];
    for (float& v : sum) v /= static_cast<float>((x1 - x0) * (y1 - y0));
    return sum;
  };
  for (const Picture* shot : {&low, &high}) {
    const char* name = shot == &low ? "low" : "high";
    for (int column : {0, kColumns - 1}) {
      const auto sky = cell(*shot, column, 0);
      EXPECT_GT(sky[2], sky[0] + 30) << name << ": sky in the top corner of column " << column;
    }
    const auto road = cell(*shot, 0, kRows - 1), grass = cell(*shot, kColumns - 1, kRows - 1);
    EXPECT_LT(road[1], road[0] + 20) << name << ": the grey road at the bottom left";
    EXPECT_GT(grass[1], grass[0] + 40) << name << ": grass at the bottom right";
  }
  for (int row = 0; row < kRows; ++row)
    for (int column = 0; column < kColumns; ++column)
      EXPECT_LT(ColourDistance(cell(low, column, row), cell(high, column, row)), 15)
          << "row " << row << ", column " << column;
}

// Medium and high multisample where a GPU draws. Forced on here, on the software renderer,
// the outlines soften while the rest of the frame stays as it was.
TEST_F(SceneRenderTest, MultisamplingSoftensTheOutlinesAlone) {
  Picture plain = Render(kHigh), again = Render(kHigh);
  engine.system<gl::Renderer>().AllowSoftwareMultisampling(true);
  Picture smooth = Render(kHigh);
  ASSERT_TRUE(plain.data && again.data && smooth.data);
  EXPECT_EQ(Changed(plain, again, 0, kHeight, 2), 0) << "the same frame twice";
  const int changed = Changed(plain, smooth, 0, kHeight, 12);
  EXPECT_GT(changed, 100) << "the outlines";
  EXPECT_LT(changed, kWidth * kHeight / 10) << "and nothing else";
}

}  // namespace
