// Render state: line points, camera switching and the chase camera.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/ChaseCamera.h"
#include "platform/render/LineRenderer.h"

using namespace platform;

namespace {

TEST(RenderTest, LinePointCountGrowsAndShrinksAndIgnoresIndicesOutsideIt) {
  Engine engine;
  GameObject& o = engine.activeScene().CreateObject("Line");
  LineRenderer* line = nullptr;
  // Build has run the callback by the time it returns, so line can be used straight after it.
  engine.Build([&] { line = &o.AddComponent<LineRenderer>(); });
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 30, 2});
  line->SetPosition(1, {3, 30, 4});
  // With a count of 2 the valid indices are 0 and 1. Index 2 is one past the end and -1 is before
  // the start; both writes are dropped and do not grow the line, so point 1 keeps its value.
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{3, 30, 4}));
  // Reading outside the line gives the zero vector.
  EXPECT_EQ(line->GetPosition(5), (Vec3{}));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{1, 30, 2}}));
  // A negative count is taken as zero, so the line ends up empty.
  line->SetPositionCount(-3);
  EXPECT_EQ(line->positionCount(), 0);
}

TEST(RenderTest, SwitchingCamerasChangesTheMainOne) {
  Engine engine;
  GameObject& drive = engine.activeScene().CreateObject("DriveCamera");
  GameObject& wash = engine.activeScene().CreateObject("WashCamera");
  Camera *driveCam = nullptr, *washCam = nullptr;
  engine.Build([&] {
    driveCam = &drive.AddComponent<Camera>();
    washCam = &wash.AddComponent<Camera>();
  });
  // With one camera disabled there is a single candidate, so the check does not depend on how Main
  // picks between two.
  washCam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), driveCam);
  driveCam->SetEnabled(false);
  washCam->SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), washCam);
  // The wash camera itself is still enabled here; its inactive object alone rules it out. As the
  // drive camera is disabled too, Main returns null, which callers have to expect.
  wash.SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
  EXPECT_TRUE(Camera::Rendering(engine).empty());
}

}  // namespace

namespace {

// A bus driving north, and the chase camera behind it.
struct Chase {
  Engine engine;
  // Both pointers refer to objects made in this engine, so they are good only while the struct
  // lives.
  GameObject* bus = nullptr;
  ChaseCamera* chase = nullptr;

  Chase() {
    engine.Build([&] {
      bus = &engine.activeScene().CreateObject("Bus");
      GameObject& eye = engine.activeScene().CreateObject("DrivingCamera");
      eye.AddComponent<Camera>();
      chase = &eye.AddComponent<ChaseCamera>();
      chase->target = *bus;
    });
    // Puts the camera in its place before a test reads it. The bus stands at the origin facing +z,
    // so behind it means x 0 and z -distance.
    engine.RunFrames(2);
  }
  Vec3 eye() const { return chase->transform().position(); }
  Vec3 looking() const { return chase->transform().forward(); }
};

TEST(ChaseCameraTest, FollowsOnASpringAndLooksIntoTheTurn) {
  Chase c;
  EXPECT_NEAR(c.eye().z, -c.chase->distance, 0.01f);
  EXPECT_NEAR(c.eye().y, c.chase->height, 0.01f);
  // A sharp turn to the right: the camera swings round late and looks ahead into the turn.
  c.bus->transform().SetRotation(Quat::Euler(0, 90, 0));
  // After the 90 degree turn the bus faces +x, so the camera's resting place moves from z
  // -distance to x -distance. Three frames are few enough to catch it between the two.
  c.engine.RunFrames(3);
  EXPECT_LT(c.eye().z, -c.chase->distance * 0.5f) << "still mostly behind the old heading";
  EXPECT_LT(c.eye().x, -0.1f) << "but on its way round";
  EXPECT_GT(c.looking().x, 0.5f) << "looking round to the right";
  c.engine.RunFor(3);
  EXPECT_NEAR(c.eye().x, -c.chase->distance, 0.2f) << "settled behind the new heading";
  EXPECT_NEAR(c.eye().z, 0, 0.2f);
}

// A building's wall, or a tree that only blocks the view, between the bus and the camera.
TEST(ChaseCameraTest, AWallOrATreeBetweenPullsTheCameraInAndItEasesBackOut) {
  // Both passes expect the same movement; blocksViewOnly is the one difference between them.
  for (bool tree : {false, true}) {
    SCOPED_TRACE(tree ? "tree" : "wall");
    Chase c;
    GameObject* blocker = nullptr;
    c.engine.Build([&] {
      blocker = &c.engine.activeScene().CreateObject("Blocker");
      // Centred at z -8 and 1 thick, the box reaches from -8.5 to -7.5, so a camera on the bus's
      // side of it has z above -7.5. It is 20 wide and 10 high to cover the whole line of sight.
      blocker->transform().SetPosition({0, 5, -8});
      auto& box = blocker->AddComponent<BoxCollider>();
      box.size = {20, 10, 1};
      box.blocksViewOnly = tree;
    });
    c.engine.RunFrames(3);
    EXPECT_GT(c.eye().z, -7.5f) << "in front of it, not inside or behind it";
    EXPECT_LT(c.eye().z, 0.0f);
    blocker->SetActive(false);
    // Pulling in has to be done within three frames, while easing out must still be more than 1
    // short of the full distance after two.
    c.engine.RunFrames(2);
    EXPECT_GT(c.eye().z, -c.chase->distance + 1) << "on its way back, not there at once";
    c.engine.RunFor(2);
    EXPECT_NEAR(c.eye().z, -c.chase->distance, 0.05f) << "back out";
  }
}

TEST(ChaseCameraTest, TheCameraButtonCyclesChaseCockpitAndTopDown) {
  Chase c;
  using View = ChaseCamera::View;
  c.chase->CycleView();
  EXPECT_EQ(c.chase->view, View::Cockpit);
  c.engine.RunFrames(1);
  // The cockpit position is an offset from the bus, and with the bus unturned at the origin it can
  // be compared with world coordinates. One frame is enough, as this view does not swing in on the
  // spring.
  EXPECT_NEAR(c.eye().z, c.chase->cockpit.z, 0.01f) << "at the driver's seat";
  EXPECT_GT(c.looking().z, 0.9f);
  c.chase->CycleView();
  c.engine.RunFrames(1);
  EXPECT_EQ(c.chase->view, View::TopDown);
  // A forward y below -0.9 means within about 26 degrees of straight down.
  EXPECT_LT(c.looking().y, -0.9f) << "looking down on the bus";
  c.chase->CycleView();
  EXPECT_EQ(c.chase->view, View::Chase);
}

TEST(ChaseCameraTest, TheWashViewFramesTheWholeBusFromTheSide) {
  Chase c;
  // Set directly, because the camera button goes round the other three views and never reaches
  // this one.
  c.chase->view = ChaseCamera::View::Framing;
  c.engine.RunFrames(1);
  const Vec3 toBus = (c.bus->transform().position() - c.eye()).Normalized();
  // The dot product of two unit vectors is the cosine of the angle between them, so 0.98 allows
  // about 11 degrees off centre.
  EXPECT_GT(Dot(c.looking(), toBus), 0.98f) << "the bus in the middle of the picture";
  // Half the bus over the tangent of half the view angle is 6 / 0.577, about 10.4, so the lower
  // limit of 11 leaves a little margin. The upper limit keeps the bus from becoming small in the
  // picture.
  const float away = Distance(c.eye(), c.bus->transform().position());
  // Twelve metres of bus fit in a 60 degree view from about 11 metres on.
  EXPECT_GT(away, 11);
  EXPECT_LT(away, 25);
  EXPECT_GT(std::fabs(c.eye().x), 8) << "from the side, where the brushes are seen";
}

}  // namespace
