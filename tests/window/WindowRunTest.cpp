// A real window (where a display exists): the runner opens it, draws a small street with the
// widgets on top, saves the frame, and a tap in the window clicks the button under it.
#include "platform/window/RunWindow.h"

#include <gtest/gtest.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/ads/AdMediation.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/window/PointerInput.h"
#include "window/TestMeshes.h"
#include "window/WindowFrames.h"

using namespace platform;

namespace {

// The street every test starts from. The Play button's listener keeps a pointer to this object to
// raise clicks, so a Street must stay at the same address for as long as that button can be
// clicked.
struct Street {
  int clicks = 0;

  void Build(Engine& engine) {
    Scene& s = engine.activeScene();
    engine.Build([&] {
      GameObject& roadObject = s.CreateObject("Road");
      roadObject.AddComponent<MeshCollider>().AddQuad(-6, -20, 6, 80);
      roadObject.transform().SetPosition({0, 0, 30});
      testmesh::Show(roadObject, testmesh::Ground(12, 100), {0.24f, 0.25f, 0.27f, 1});
      // The position is the middle of the box, so y has to be half the height for a building to
      // stand on the road: 6 for a height of 12 here, 9 for 18 on the next line.
      Box(s, "Building A", {-14, 6, 20}, {10, 12, 14});
      Box(s, "Building B", {14, 9, 30}, {10, 18, 12});
      GameObject& bus = s.CreateObject("Bus");
      bus.SetTag("Player");
      bus.transform().SetPosition({0, 0.05f, 6});
      auto& body = bus.AddComponent<BoxCollider>();
      // The collider is raised to match the visible shell: 1.9 plus or minus half of 2.8 covers
      // 0.5 to 3.3 above the bus origin, and the shell below starts at 0.5. Change the two
      // together.
      body.center = {0, 1.9f, 0};
      body.size = {2.5f, 2.8f, 11};
      GameObject& shell = s.CreateObject("Body", &bus);
      shell.transform().SetLocalPosition({0, 0.5f, 0});
      testmesh::Show(shell, testmesh::Box({2.5f, 2.8f, 11}), {0.96f, 0.71f, 0, 1});
      bus.AddComponent<Rigidbody>().isKinematic = true;
      bus.AddComponent<VehicleController>();
      auto& person = s.CreateObject("Passenger").AddComponent<CapsuleCollider>();
      // Half of the 1.8 height, which puts the capsule's lower end at y 0.
      person.transform().SetPosition({4, 0.9f, 14});
      person.height = 1.8f;
      person.radius = 0.35f;
      GameObject& stop = s.CreateObject("StopZone");
      stop.transform().SetPosition({0, 1, 18});
      auto& zone = stop.AddComponent<BoxCollider>();
      // Centred on (0, 1, 18), this covers x -4 to 4, y 0 to 2 and z 15 to 21, ahead of the bus,
      // which starts at z 6.
      zone.size = {8, 2, 6};
      zone.isTrigger = true;
      GameObject& tree = s.CreateObject("Tree");
      tree.transform().SetPosition({-8, 2, 24});
      tree.transform().SetLocalScale({2, 4, 2});
      testmesh::Show(tree, testmesh::Box({1, 1, 1}), {0.3f, 0.6f, 0.25f, 1}).model = "tree";
      auto& line = s.CreateObject("Guide").AddComponent<LineRenderer>();
      line.SetPositions({{0, 0, 2}, {0, 0, 20}, {3, 0, 40}});
      line.color = {0.1f, 0.9f, 0.3f, 1};

      auto& title = s.CreateObject("Title").AddComponent<ui::Label>();
      title.Place(ui::Anchor::Top(), {0, 50}, {600, 70});
      title.text = "Stop 1 of 3";
      title.fontSize = 44;
      auto& bar = s.CreateObject("Parking").AddComponent<ui::Image>();
      bar.Place(ui::Anchor::TopLeft(), {170, 120}, {300, 30});
      bar.color = {0.2f, 0.8f, 0.2f, 1};
      bar.SetFillAmount(0.6f);
      GameObject& play = s.CreateObject("Play");
      auto& button = play.AddComponent<ui::Button>();
      // The tests rely on these numbers. In a 1280 by 720 frame the centre is (1140, 640) and the
      // button covers x 1030 to 1250 and y 600 to 680, so moving it means changing the sampled
      // pixels and the tap as well.
      button.Place(ui::Anchor::BottomRight(), {-140, -80}, {220, 80});
      button.AddListener([this] { ++clicks; });
      auto& caption = s.CreateObject("Text", &play).AddComponent<ui::Label>();
      // The caption is a child of the button but takes the same anchor, offset and size, so its
      // rectangle is the button's own.
      caption.Place(button.anchor, button.offset, button.size);
      caption.text = "Play";
    });
  }

  // The collider sits around the object's position, while the mesh hangs on a child lowered by
  // half the height because it rises from its own origin. For Building A the child is at local y
  // -6, which is world y 0.
  static GameObject& Box(Scene& s, const std::string& name, Vec3 at, Vec3 size) {
    GameObject& o = s.CreateObject(name);
    o.transform().SetPosition(at);
    o.AddComponent<BoxCollider>().size = size;
    GameObject& model = s.CreateObject("Model", &o);
    model.transform().SetLocalPosition({0, -size.y / 2, 0});
    testmesh::Show(model, testmesh::Box(size), {0.85f, 0.75f, 0.62f, 1});
    return o;
  }
};

class WindowRunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip here returns before the street is built, and gtest then leaves out the test body.
    if (const std::string why = windowtest::WindowUnavailable(); !why.empty()) GTEST_SKIP() << why;
    street.Build(engine);
  }
  // A frame count of 0 sets no limit, so the run then needs something else to end it.
  WindowOptions Options(long frames) {
    WindowOptions options;
    options.maxFrames = frames;
    options.sound = false;
    return options;
  }

  // gtest makes a new fixture object for each test, so the scene, the frame count and the clicks
  // start afresh.
  Engine engine;
  Street street;
};

struct Picture {
  int width = 0, height = 0;
  // Null when the picture could not be loaded, so check it before calling At. The pixels come from
  // stb_image and go back through its own free function.
  std::unique_ptr<unsigned char, void (*)(void*)> data{nullptr, stbi_image_free};
  // Four bytes a pixel, rows from the top, with no bounds check. In a picture 1280 wide, At(640,
  // 5) is byte (5 * 1280 + 640) * 4 = 28160.
  const unsigned char* At(int x, int y) const { return data.get() + (y * width + x) * 4; }
};

Picture Load(const std::filesystem::path& file) {
  Picture p;
  int channels = 0;
  // The final 4 asks for RGBA whatever the file holds, which At depends on; channels only receives
  // the file's own count.
  p.data.reset(stbi_load(file.c_str(), &p.width, &p.height, &channels, 4));
  return p;
}

TEST_F(WindowRunTest, DrawsTheStreetAndTheWidgets) {
  auto file = std::filesystem::path(::testing::TempDir()) /
              ("citybus-window-" + std::to_string(::getpid()) + ".png");
  // With a leftover removed, a picture found at this path must come from this run.
  std::filesystem::remove(file);
  WindowOptions options = Options(3);
  options.screenshot = file;
  if (const char* keep = std::getenv("CITYBUS_SCREENSHOT")) options.screenshot = keep;
  ASSERT_EQ(RunWindow(engine, options), 0);

  Picture shot = Load(options.screenshot);
  ASSERT_TRUE(shot.data) << "no screenshot at " << options.screenshot;
  EXPECT_EQ(shot.width, 1280);
  EXPECT_EQ(shot.height, 720);
  // Row 5 is above the title, which covers y 15 to 85.
  const unsigned char* sky = shot.At(640, 5);
  EXPECT_GT(sky[2], sky[0]) << "the sky is blue over the street";
  // This is x 1050, y 640: 20 pixels inside the button's left edge, on its middle row.
  const unsigned char* face = shot.At(1280 - 140 - 90, 720 - 80);
  EXPECT_GT(face[2], 150) << "the button face is drawn at its anchor";
  int caption = 0;  // white letters over the face, not under it
  // The scan is the button's rectangle less 5 pixels on each side, so nothing outside the button
  // is counted.
  for (int y = 605; y < 675; ++y)
    for (int x = 1035; x < 1245; ++x) {
      const unsigned char* p = shot.At(x, y);
      caption += p[0] > 200 && p[1] > 200 && p[2] > 200;
    }
  EXPECT_GT(caption, 100) << "the caption shows on its button";
  int yellow = 0;  // the bus, seen from the chase view
  // Every fourth pixel both ways gives 105 by 120 samples. The bus colour is about (245, 181, 0)
  // unshaded, and the limits leave room for some shading.
  for (int y = 300; y < 720; y += 4)
    for (int x = 400; x < 880; x += 4) {
      const unsigned char* p = shot.At(x, y);
      yellow += p[0] > 180 && p[1] > 130 && p[2] < 90;
    }
  EXPECT_GT(yellow, 100);
}

// The veil of a top panel darkens everything up to the panel's edges, and nothing of its face.
TEST_F(WindowRunTest, ATopPanelDimsWhatIsBehindItUpToItsEdges) {
  // This adds to the street that SetUp has already built, so there is a scene behind the dialog to
  // darken.
  engine.Build([&] {
    GameObject& dialog = engine.activeScene().CreateObject("Dialog");
    auto& face = dialog.AddComponent<ui::Image>();
    face.Place(ui::Anchor::TopLeft(), {500, 300}, {400, 240});  // x 300..700, y 180..420
    face.color = {0.95f, 0.93f, 0.85f, 1};
    dialog.AddComponent<ui::Panel>().fades = false;
  });
  WindowOptions options = Options(2);
  options.screenshot = std::filesystem::path(::testing::TempDir()) /
                       ("citybus-panel-" + std::to_string(::getpid()) + ".png");
  ASSERT_EQ(RunWindow(engine, options), 0);
  Picture shot = Load(options.screenshot);
  ASSERT_TRUE(shot.data);
  // The weakest channel must pass 200; the face's is blue, 0.85 * 255, about 217. The veil check
  // below takes the strongest channel instead, so no pixel can satisfy both.
  auto bright = [&](int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return std::min({p[0], p[1], p[2]}) > 200;
  };
  auto dimmed = [&](int x, int y) {
    const unsigned char* p = shot.At(x, y);
    return std::max({p[0], p[1], p[2]}) < 120;
  };
  struct Edge {
    int inX, inY, outX, outY;
  };
  // Each pair is two neighbouring pixels across one edge, so a shift of a single pixel fails. The
  // right and bottom bounds are exclusive: 699 is still face, 700 is already veil.
  for (const Edge& e : {Edge{300, 200, 299, 200}, Edge{699, 400, 700, 400},
                        Edge{500, 180, 500, 179}, Edge{320, 419, 320, 420}}) {
    EXPECT_TRUE(bright(e.inX, e.inY)) << "the face at " << e.inX << "," << e.inY;
    EXPECT_TRUE(dimmed(e.outX, e.outY)) << "the veil at " << e.outX << "," << e.outY;
  }
  std::filesystem::remove(options.screenshot);
}

TEST_F(WindowRunTest, ATapInTheWindowClicksAndTheGameQuits) {
  // This joins the counting listener from Build, and one click must run both. With no frame limit
  // the run ends through this Quit, so the tap has to land on the button.
  engine.FindObjectOfType<ui::Button>()->AddListener([this] { engine.application().Quit(); });
  auto& pointer = engine.system<PointerInput>();
  // Press and release are both queued before the window opens, at the button's centre: 1280 - 140
  // and 720 - 80.
  pointer.PointerDown({1140, 640});
  pointer.PointerUp({1140, 640});
  EXPECT_EQ(RunWindow(engine, Options(0)), 0);  // runs until the click quits
  EXPECT_EQ(street.clicks, 1);
  // The whole tap is handled in the first frame, and the quit stops the run before a second.
  EXPECT_EQ(engine.time().frameCount, 1);
}

TEST_F(WindowRunTest, APlayingAdCoversTheGameWithItsChoices) {
  auto& ads = engine.system<ads::AdMediation>();
  ads.ShowBanner(ads::AdNetwork::AdMob, ads::BannerPosition::Top, ads::kStandardBanner);
  // The ad is made ready before it is shown, with the same kind, network and name in both calls.
  ads.MakeReady(ads::AdKind::RewardedVideo, ads::AdNetwork::AppLovin, "Rewarded");
  ads.Show(ads::AdKind::RewardedVideo, ads::AdNetwork::AppLovin, "Rewarded");
  WindowOptions options = Options(2);
  options.screenshot = std::filesystem::path(::testing::TempDir()) /
                       ("citybus-ad-" + std::to_string(::getpid()) + ".png");
  if (const char* keep = std::getenv("CITYBUS_AD_SCREENSHOT")) options.screenshot = keep;
  ASSERT_EQ(RunWindow(engine, options), 0);
  Picture shot = Load(options.screenshot);
  ASSERT_TRUE(shot.data);
  const unsigned char* curtain = shot.At(100, 400);
  // The bytes are added as ints, so the sum cannot wrap; under 90 means an average below 30 a
  // channel.
  EXPECT_LT(curtain[0] + curtain[1] + curtain[2], 90) << "the ad hides the street";
  // The run stopped at its two-frame limit, and the ad must still be playing after it.
  EXPECT_TRUE(ads.playing()) << "only the player ends an ad in a window";
}

}  // namespace
