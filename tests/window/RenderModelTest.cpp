// What the renderer computes before any OpenGL call: the view, the projection's handedness,
// colours by name, shape meshes and text layout.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "platform/core/Engine.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/FrameLook.h"
#include "platform/gl/Grading.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/Palette.h"
#include "platform/gl/Primitives.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/ShadowMap.h"
#include "platform/quality/QualitySettings.h"
#include "platform/render/Camera.h"

using namespace platform;
using namespace platform::gl;

namespace {

// Checks the numbers the renderer works from, without a window or a graphics context. Project runs
// a world point through the projection and view matrices, and the tests read the result as screen
// position and depth. Other tests build a small engine scene to see which camera, grading or draw
// distance is chosen. The rest call colour, mesh, text, weather and shadow functions directly and
// compare relations, such as nearer or warmer, more often than exact values.
Vec3 Project(const ViewPose& view, Vec3 world) {
  // The view matrix stands on the right, so it acts on the point first; swapping the two would
  // project before moving into camera space.
  Mat4 vp = Mat4::Perspective(view.fieldOfView, 16.0f / 9, view.nearClip, view.farClip) *
            Mat4::LookAt(view.eye, view.target, view.up);
  return vp.TransformPoint(world);
}

TEST(RenderModelTest, ViewComesFromTheMainCameraElseBehindThePlayer) {
  Engine engine;
  EXPECT_EQ(ChooseView(engine).target, (Vec3{0, 0, 0}));  // an empty scene: an overview

  GameObject* bus = nullptr;
  engine.Build([&] {
    bus = &engine.activeScene().CreateObject("Bus");
    bus->SetTag("Player");
    bus->transform().SetPosition({10, 0, 5});
    bus->transform().SetEulerAngles({0, 90, 0});  // facing +X
  });
  ViewPose chase = ChooseView(engine);
  // A yaw of 90 degrees faces the bus along +X from x = 10, so behind it means a smaller x and the
  // point looked at lies at a larger one.
  EXPECT_LT(chase.eye.x, 10);  // behind it
  EXPECT_GT(chase.eye.y, 0);   // and above
  EXPECT_GT(chase.target.x, 10);

  Camera* camera = nullptr;
  engine.Build([&] {
    camera = &engine.activeScene().CreateObject("Cam").AddComponent<Camera>();
    camera->transform().SetPosition({0, 2, -10});
    camera->fieldOfView = 40;
  });
  ViewPose view = ChooseView(engine);
  EXPECT_EQ(view.eye, (Vec3{0, 2, -10}));
  EXPECT_FLOAT_EQ(view.fieldOfView, 40);
  // The bus has not moved, so with the camera disabled the chase view must return exactly as
  // before.
  camera->SetEnabled(false);
  EXPECT_EQ(ChooseView(engine).eye, chase.eye);
}

TEST(RenderModelTest, ProjectionKeepsRightOnTheRightAndUpOnTop) {
  // The eye is at the origin looking along +Z, so a point's x and y signs tell directly which side
  // of the picture it lands on.
  ViewPose view{{0, 0, 0}, {0, 0, 1}, {0, 1, 0}, 60, 0.3f, 1000};
  Vec3 ahead = Project(view, {0, 0, 10});
  EXPECT_NEAR(ahead.x, 0, 1e-5);
  EXPECT_NEAR(ahead.y, 0, 1e-5);
  EXPECT_GT(ahead.z, -1);
  EXPECT_LT(ahead.z, 1);
  EXPECT_GT(Project(view, {2, 0, 10}).x, 0);  // +X is the player's right
  EXPECT_GT(Project(view, {0, 2, 10}).y, 0);
  EXPECT_LT(Project(view, {0, 0, 5}).z, Project(view, {0, 0, 50}).z);  // nearer is shallower
}

TEST(RenderModelTest, GradingTintsOnlyWhenTheCameraEffectAndQualityAllowIt) {
  Engine engine;
  ColorGrading* grading = nullptr;
  engine.Build([&] {
    GameObject& cam = engine.activeScene().CreateObject("Cam");
    cam.AddComponent<Camera>();
    grading = &cam.AddComponent<ColorGrading>();
  });
  EXPECT_EQ(ActiveGrading(engine), grading);
  auto& quality = engine.system<QualitySettings>();
  quality.SetQualityLevel(0);  // the lowest level runs no camera effects
  EXPECT_EQ(ActiveGrading(engine), nullptr);
  // At this level the requested distance of 1000 gives way to the level's own.
  EXPECT_FLOAT_EQ(DrawDistance(engine, 1000), quality.current().drawDistance);
  // Quality goes back to the top first; otherwise the null below could still come from the low
  // level and not from the disabled effect.
  quality.SetQualityLevel(quality.levelCount() - 1);
  grading->SetEnabled(false);  // the settings toggle turns it off
  EXPECT_EQ(ActiveGrading(engine), nullptr);

  Color c{0.6f, 0.4f, 0.2f, 0.5f};
  // This effect belongs to no object; Grade needs only its values.
  ColorGrading effect;
  effect.contrast = 1;
  effect.saturation = 1;
  effect.temperature = 0;
  Color same = Grade(c, effect);  // a neutral effect changes nothing
  EXPECT_NEAR(same.r, c.r, 1e-6);
  EXPECT_NEAR(same.b, c.b, 1e-6);
  EXPECT_EQ(same.a, c.a);
  effect.saturation = 0;
  Color grey = Grade(c, effect);
  // Without saturation the channels meet at one grey, so red equals blue although they began at
  // 0.6 and 0.2.
  EXPECT_NEAR(grey.r, grey.b, 1e-6);
  // Saturation is restored so that temperature alone explains the shift: red goes up and blue goes
  // down.
  effect.saturation = 1;
  effect.temperature = 1;
  EXPECT_GT(Grade(c, effect).r, c.r);
  EXPECT_LT(Grade(c, effect).b, c.b);
}

TEST(RenderModelTest, SurfacesAreColouredByMaterialTagAndName) {
  struct Case {
    const char* material;
    const char* tag;
    const char* name;
    const char* sameAs;  // a keyword whose colour is expected
  };
  const Case cases[] = {
      {"Asphalt", "Untagged", "Block 7", "road"},
      {"", "Player", "Body", "bus"},
      {"", "Untagged", "Passenger (3)", "passenger"},
      {"", "Untagged", "BusStop 2", "stop"},    // a bus stop is no bus
      {"GrassMat", "Player", "Body", "grass"},  // the material comes first
  };
  for (const Case& c : cases) {
    Color expected;
    // The colour is written to the second argument only for a known keyword, so the test stops
    // here if the table lacks it.
    ASSERT_TRUE(KeywordColor(c.sameAs, expected));
    EXPECT_EQ(SurfaceColor(c.material, c.tag, c.name), expected) << c.name;
  }
  std::set<float> reds;
  for (int i = 0; i < 12; ++i) {
    std::string name = "Building " + std::to_string(i);
    // A building must keep its colour from frame to frame, so the same name has to give the same
    // result on each call.
    EXPECT_EQ(SurfaceColor("", "Untagged", name), SurfaceColor("", "Untagged", name));
    // The set drops repeats, so its size is the number of different reds among the twelve names.
    reds.insert(SurfaceColor("", "Untagged", name).r);
  }
  EXPECT_GE(reds.size(), 3u) << "buildings should not all look alike";
}

TEST(RenderModelTest, ShapeMeshesHaveTheSizeTheyClaim) {
  MeshData cube = UnitCube();
  // Six faces of two triangles with three corners each make 36: corners are repeated, not shared
  // through indices.
  EXPECT_EQ(cube.vertexCount(), 36);
  MeshData capsule = Capsule(0.5f, 3);
  // The limits start the wrong way round so that the first vertex replaces both.
  float low = 1e9f, high = -1e9f;
  for (int i = 0; i < capsule.vertexCount(); ++i) {
    // Each vertex is six floats, the position and then the normal, so i * 6 + 1 is its height and
    // i * 6 + 3 starts its normal.
    low = std::min(low, capsule.vertices[i * 6 + 1]);
    high = std::max(high, capsule.vertices[i * 6 + 1]);
    Vec3 n{capsule.vertices[i * 6 + 3], capsule.vertices[i * 6 + 4], capsule.vertices[i * 6 + 5]};
    EXPECT_NEAR(n.Length(), 1, 1e-4);
  }
  // The height includes both round ends: with radius 0.5 they take up 1 of the 3, leaving a
  // straight part of 2.
  EXPECT_NEAR(high - low, 3, 1e-4);
  // A capsule shorter than its sphere is the sphere.
  EXPECT_GT(Capsule(1, 0.5f).vertexCount(), 0);
  // Indices past the vertex list are skipped rather than read.
  MeshData mesh = TriangleMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 2, 0, 1, 7, 2, 1});
  // Only 0, 1, 2 survives: the second triangle names vertex 7 of three, and the trailing 2, 1 is
  // no whole triangle.
  EXPECT_EQ(mesh.vertexCount(), 3);
}

TEST(RenderModelTest, Utf8DecodesAndBadBytesBecomeReplacements) {
  EXPECT_EQ(DecodeUtf8("Bus"), U"Bus");
  EXPECT_EQ(DecodeUtf8("caf\xc3\xa9"), U"café");
  EXPECT_EQ(DecodeUtf8("\xe2\x82\xac"), U"€");
  // The literal is split because "b" is a hex digit and would otherwise be read as part of the
  // escape.
  EXPECT_EQ(DecodeUtf8("a\xff"
                       "b"),
            U"a\uFFFDb");
  EXPECT_EQ(DecodeUtf8("\xc3"), U"\uFFFD");  // cut short at the end
}

TEST(RenderModelTest, TextMeasuresAndWrapsToTheBox) {
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load(FontFiles::In(std::filesystem::path(CITYBUS_DATA_DIR) / "fonts"), error))
      << error;  // the game ships its fonts
  GlyphQuad star;
  ASSERT_TRUE(font.IconQuad(0xF005, 50, 50, 40, star));
  // The longer side is fitted to the requested 40, so an icon keeps its proportions.
  EXPECT_NEAR(std::max(star.x1 - star.x0, star.y1 - star.y0), 40, 1e-3);
  // An ordinary letter is not among the icons, so the call reports failure to the caller.
  EXPECT_FALSE(font.IconQuad(U'A', 50, 50, 40, star));
  EXPECT_FALSE(FontAtlas().Load("/nonexistent/font.ttf", error));
  EXPECT_NE(error.find("/nonexistent/font.ttf"), std::string::npos);

  float small = font.Measure("Level 3", 20);
  EXPECT_GT(small, 0);
  // Width grows in proportion to text size, so doubling 20 to 40 doubles the measure.
  EXPECT_NEAR(font.Measure("Level 3", 40), 2 * small, 1e-3);
  auto lines = font.Wrap("Drive to the bus stop and pick up the passengers", 28, 260);
  EXPECT_GT(lines.size(), 1u);
  for (const auto& line : lines) EXPECT_LE(font.Measure(line, 28), 260);
  // Neither word comes near 1000 wide, so the break comes from the newline alone.
  EXPECT_EQ(font.Wrap("One\nTwo", 28, 1000), (std::vector<std::string>{"One", "Two"}));
  std::vector<GlyphQuad> quads;
  font.Layout("A B", 28, 0, 30, quads);
  EXPECT_EQ(quads.size(), 2u);  // a space draws nothing
}

// Each window uploads the atlas and keeps it; the atlas keeps no copy of its own meanwhile.
TEST(RenderModelTest, EveryWindowGetsTheSameAtlasAndAFontGoneLeavesItBlank) {
  std::string folder = (std::filesystem::temp_directory_path() / "citybus-font-XXXXXX").string();
  // mkdtemp replaces the six X characters in the string itself, so from here on folder holds the
  // real path.
  ASSERT_TRUE(mkdtemp(folder.data()));
  // The atlas loads copies, so the test can delete its font files later without touching the
  // shipped ones.
  const FontFiles shipped = FontFiles::In(std::filesystem::path(CITYBUS_DATA_DIR) / "fonts"),
                  copied = FontFiles::In(folder);
  std::filesystem::copy_file(shipped.text, copied.text);
  std::filesystem::copy_file(shipped.icons, copied.icons);
  FontAtlas font;
  std::string error;
  ASSERT_TRUE(font.Load(copied, error)) << error;
  // The two calls run in this order. The first hands the pixels over, so the second has to produce
  // them again from the font files, and both must match.
  const std::vector<unsigned char> first = font.TakePixels(), again = font.TakePixels();
  // The atlas holds one byte per pixel, so its size is simply width times height.
  ASSERT_EQ(first.size(), std::size_t{FontAtlas::kAtlasWidth} * FontAtlas::kAtlasHeight);
  EXPECT_EQ(again, first);
  EXPECT_GT(first.size() - std::count(first.begin(), first.end(), 0), 10000u) << "glyphs inked";

  // With the files gone the pixels cannot be made again. The next call must still return a
  // full-sized buffer, all zero, so that an upload of the fixed atlas size reads no further than
  // its end.
  std::filesystem::remove_all(folder);
  const std::vector<unsigned char> gone = font.TakePixels();
  ASSERT_EQ(gone.size(), first.size());
  EXPECT_EQ(std::count(gone.begin(), gone.end(), 0), static_cast<long>(gone.size()))
      << "the text shows blank";
  EXPECT_TRUE(font.loaded()) << "text is still laid out";
}

// Combines a weather preset with a season, summer unless told otherwise. The preset is an index
// into DefaultPresets, and at() throws if it is out of range.
weather::WeatherLook Weather(int preset, weather::Season season = weather::Season::Summer) {
  weather::WeatherLook look;
  look.weather = weather::DefaultPresets().at(static_cast<std::size_t>(preset));
  look.season = weather::LookOf(season);
  return look;
}

TEST(RenderModelTest, WeatherAndSeasonsSetTheFramesLight) {
  // The tests rely on the order of the presets: 0 is clear, 3 fog, 5 rain, 6 night and 8 snow.
  // Reordering them breaks the checks below.
  const FrameLook clear = LookOf(Weather(0)), fog = LookOf(Weather(3)), rain = LookOf(Weather(5)),
                  night = LookOf(Weather(6)), snow = LookOf(Weather(8));
  EXPECT_GT(clear.sunDirection.y, 0.5f) << "the sun stands high by day";
  EXPECT_EQ(clear.night, 0);
  EXPECT_GT(night.night, 0.8f) << "lamps and windows come on";
  EXPECT_LT(night.sunColor.r + night.sunColor.g, clear.sunColor.r + clear.sunColor.g);
  EXPECT_LT(fog.fogFar, clear.fogFar / 3) << "fog closes in";
  // Fog thickens between these two distances, so in each look the near one has to come first.
  for (const FrameLook* f : {&clear, &fog, &rain, &night, &snow}) EXPECT_LT(f->fogNear, f->fogFar);
  EXPECT_GT(rain.wet, 0.5f);
  EXPECT_EQ(clear.wet, 0);
  EXPECT_GT(snow.snow, 0.5f);
  EXPECT_EQ(clear.snow, 0);
  // The preset is the clear one, whose summer look has no snow, so the white comes from the season
  // alone.
  EXPECT_GE(LookOf(Weather(0, weather::Season::Winter)).snow, 0.8f) << "winter lies white";
  const FrameLook autumn = LookOf(Weather(0, weather::Season::Autumn));
  EXPECT_NEAR(clear.foliage.g, 1, 1e-5) << "summer leaves keep their own colour";
  EXPECT_GT(autumn.foliage.r, 1.5f) << "autumn turns them red";
  // Halfway from rain to clear the rain has stopped and the ground is drying: nothing jumps.
  weather::WeatherLook half = Weather(5);
  // Only the amount is zeroed and the rest of the rain preset stays, so wetness has to follow the
  // amount and not the preset.
  half.weather.precipitationAmount = 0;
  EXPECT_EQ(LookOf(half).wet, 0);
}

TEST(RenderModelTest, TheSunsShadowSquareIsCentredOnItsFocus) {
  // The focus lies away from the origin, so a matrix that ignored it would fail the centre check.
  const Vec3 focus{30, 0, -12}, sun = Vec3{0.6f, 0.7f, -0.4f}.Normalized();
  const Mat4 m = ShadowMap::SunMatrix(focus, sun, 40, 1024);
  const Vec3 centre = m.TransformPoint(focus);
  // The range from -1 to 1 spread over 1024 texels makes 2/1024 one texel, so the centre may be
  // off by up to that much.
  EXPECT_NEAR(centre.x, 0, 2.0f / 1024);
  EXPECT_NEAR(centre.y, 0, 2.0f / 1024);
  EXPECT_GT(centre.z, -1);
  EXPECT_LT(centre.z, 1);
  // The cross product gives a direction at right angles to the sun, in the plane of the square.
  // For a square 40 across, 19 is 0.95 of the half side, and however the square is turned the two
  // parts add up to at most 0.95 * 1.414, about 1.34.
  const Vec3 edge = m.TransformPoint(focus + Cross(sun, {0, 1, 0}).Normalized() * 19);
  EXPECT_LT(std::fabs(edge.x) + std::fabs(edge.y), 1.42f)
      << "a point inside the square maps inside";
  const Vec3 roof = m.TransformPoint(focus + Vec3{0, 60, 0});
  EXPECT_LT(roof.z, centre.z) << "what stands higher is nearer the sun";

  const Mat4 view = Mat4::LookAt({3, 4, 5}, {0, 1, 0});
  const Mat4 identity = view * view.Inverse();
  // In a flat 4 by 4 matrix the diagonal is at 0, 5, 10 and 15, whether it is stored by rows or by
  // columns.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(identity.m[i], i % 5 == 0 ? 1 : 0, 1e-5) << i;
}

}  // namespace
