// Render state: line points and camera switching.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"

using namespace platform;

namespace {

TEST(RenderTest, LinePointCountGrowsAndShrinksAndIgnoresIndicesOutsideIt) {
  Engine engine;
  GameObject& o = engine.activeScene().CreateObject("Line");
  LineRenderer* line = nullptr;
  engine.Build([&] { line = &o.AddComponent<LineRenderer>(); });
  line->SetPositionCount(2);
  line->SetPosition(0, {1, 30, 2});
  line->SetPosition(1, {3, 30, 4});
  line->SetPosition(2, {9, 9, 9});
  line->SetPosition(-1, {9, 9, 9});
  EXPECT_EQ(line->positionCount(), 2);
  EXPECT_EQ(line->GetPosition(1), (Vec3{3, 30, 4}));
  EXPECT_EQ(line->GetPosition(5), (Vec3{}));
  line->SetPositionCount(1);
  EXPECT_EQ(line->positions(), (std::vector<Vec3>{{1, 30, 2}}));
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
  washCam->SetEnabled(false);
  EXPECT_EQ(Camera::Main(engine), driveCam);
  driveCam->SetEnabled(false);
  washCam->SetEnabled(true);
  EXPECT_EQ(Camera::Main(engine), washCam);
  wash.SetActive(false);
  EXPECT_EQ(Camera::Main(engine), nullptr);
  EXPECT_TRUE(Camera::Rendering(engine).empty());
}

}  // namespace
