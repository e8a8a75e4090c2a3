// The shipped gameplay scene: every shipped level starts cleanly and the bus stands on the
// streets; the tutorial hints and the objective's dialogue line are wired.
#include "scenes/GameplayScene.h"

#include <algorithm>

#include "PlayFixture.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/quality/ColorGrading.h"
#include "platform/ui/Button.h"
#include "platform/vehicle/VehicleController.h"
#include "platform/vehicle/VehicleControls.h"
#include "platform/window/PointerInput.h"
#include "play/GameManager.h"
#include "scenes/CityContent.h"
#include "scenes/CityLayout.h"
#include "scenes/LevelCatalogue.h"

namespace {

class GameplaySceneTest : public PlayFixture {
 protected:
  void SetUp() override {
    platform::Log::SetTerminalLevel(platform::LogLevel::Warning);
    engine.AddScene("Gameplay", scenes::BuildGameplayScene);
  }
  void TearDown() override { platform::Log::SetTerminalLevel(platform::LogLevel::Info); }
  void Play(int mode, int level) {
    prefs().SetInt("SelectedMode", mode);
    prefs().SetInt(std::to_string(mode) + "SelectedLevel", level);
    engine.LoadSceneNow(0);
    engine.Step();
  }
  // A tap at the centre of the button, on a 16:9 screen, through the window's hit testing.
  bool TapOn(const std::string& path) { return platform::ui::TapOn(engine, path, {1280, 720}); }
  bool Shown(const std::string& path) {
    platform::GameObject* o = engine.Find(path, true);
    return o && o->activeInHierarchy();
  }
};

TEST_F(GameplaySceneTest, EveryShippedLevelStartsCleanlyWithTheBusOnTheStreet) {
  const scenes::LevelCatalogue catalogue = scenes::LoadLevelCatalogue(scenes::DefaultDataDir());
  for (std::size_t m = 0; m < catalogue.modes.size(); ++m) {
    for (std::size_t l = 0; l < catalogue.modes[m].levels.size(); ++l) {
      SCOPED_TRACE("mode " + std::to_string(m) + " level " + std::to_string(l));
      const scenes::LevelEntry& level = catalogue.modes[m].levels[l];
      log.Clear();
      Play(static_cast<int>(m), static_cast<int>(l));
      RunSeconds(3);
      EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
      EXPECT_FALSE(GameManager::GameOver);
      const platform::Vec3 at = GameManager::instance->_Player->transform().position();
      EXPECT_NEAR(at.x, level.startPosition.x, 0.5);
      EXPECT_NEAR(at.z, level.startPosition.z, 0.5);
      EXPECT_GT(at.y, -0.5);  // standing on the ground, not falling through it
      EXPECT_LT(at.y, 1.0);
      EXPECT_EQ(engine.Find("Canvas/ObjectiveScreen/ObjectiveText")
                    ->GetComponent<platform::ui::Label>()
                    ->text,
                level.objective);
    }
  }
}

// One ground everywhere: the pavement under the city, the scene's ground only around it. Seen
// from below, the first surface a ray meets is the only one there.
TEST_F(GameplaySceneTest, EveryPointHasOneGroundUnderIt) {
  engine.AddScene("GameplayWithCity", [](platform::Scene& scene) {
    scenes::BuildGameplayScene(scene);
    scenes::BuildCityContent(scene);
  });
  engine.LoadSceneNow(1);
  engine.Step();
  const float e = scenes::LoadCityLayout(scenes::DefaultDataDir()).extent;
  auto& world = engine.system<platform::PhysicsWorld>();
  struct Case {
    platform::Vec3 at;
    const char* ground;
  };
  for (const Case& c : {Case{{0, 0, 0}, "Pavement"}, Case{{e - 1, 0, 0}, "Pavement"},
                        Case{{0, 0, 1 - e}, "Pavement"}, Case{{e + 1, 0, 0}, "Ground"},
                        Case{{1 - e, 0, -e - 1}, "Ground"}}) {
    SCOPED_TRACE(std::to_string(c.at.x) + ", " + std::to_string(c.at.z));
    platform::RaycastHit hit;
    ASSERT_TRUE(world.Raycast(c.at - platform::Vec3{0, 3, 0}, {0, 1, 0}, hit, 4));
    EXPECT_EQ(hit.collider->gameObject().name(), c.ground);
  }
}

TEST_F(GameplaySceneTest, TutorialHintsAreTappedThroughOnAFreshInstall) {
  Play(0, 0);
  EXPECT_FALSE(TapOn("Canvas/Tutorial/Step1"));  // the objective comes first
  ASSERT_TRUE(TapOn("Canvas/ObjectiveScreen/OkButton"));
  const char* tapped[] = {"Step1", "Step2", "Step3", "Step3"};
  for (const char* hint : tapped)
    ASSERT_TRUE(TapOn(std::string("Canvas/Tutorial/") + hint)) << hint;
  for (const char* hint : {"Step1", "Step2", "Step3"})
    EXPECT_FALSE(Shown(std::string("Canvas/Tutorial/") + hint));
  EXPECT_EQ(prefs().GetInt("FirstTime"), 1);

  Play(0, 1);
  EXPECT_FALSE(Shown("Canvas/Tutorial/Step1"));
}

// "Press the pedal to drive" waits for the pedal: the bus settling onto the road at the start
// moves it fast enough to count as driving, and used to skip the hint unseen.
TEST_F(GameplaySceneTest, ThePedalHintWaitsUntilThePlayerDrives) {
  Play(0, 0);
  ASSERT_TRUE(TapOn("Canvas/ObjectiveScreen/OkButton"));
  RunSeconds(2);
  EXPECT_TRUE(Shown("Canvas/Tutorial/Step1"));
  auto& pointer = engine.system<platform::PointerInput>();
  pointer.SetWindowSize({1280, 720});
  const auto gas = platform::ui::CentreOf(engine, "Canvas/HUD/Controls/GasButton", {1280, 720});
  ASSERT_TRUE(gas);
  pointer.PointerDown(*gas);
  RunSeconds(6);
  EXPECT_FALSE(Shown("Canvas/Tutorial/Step1"));
  EXPECT_TRUE(Shown("Canvas/Tutorial/Step2"));
}

TEST_F(GameplaySceneTest, ConfirmedObjectiveStaysAtHandAsDialogue) {
  Play(1, 0);
  ASSERT_TRUE(TapOn("Canvas/ObjectiveScreen/OkButton"));
  auto* panel = engine.Find("Canvas/DialoguePanel")->GetComponent<platform::Animator>();
  EXPECT_TRUE(panel->GetBool("Open"));
  engine.Step();
  EXPECT_TRUE(Shown("Canvas/DialoguePanel/Box"));
  const std::string objective = engine.Find("Canvas/DialoguePanel/Box/DialogueText")
                                    ->GetComponent<platform::ui::Label>()
                                    ->text;
  EXPECT_EQ(objective, GameManager::instance->Gamelevels[1]._gamelevels[0].LevelObjective);
  RunSeconds(6.1);
  EXPECT_FALSE(panel->GetBool("Open"));
  EXPECT_FALSE(Shown("Canvas/DialoguePanel/Box"));  // its close plays out
  EXPECT_TRUE(TapOn("Canvas/InfoButton"));
  EXPECT_TRUE(panel->GetBool("Open"));
}

}  // namespace

namespace {

// Held on the gas from its start, the bus of the third level runs straight up its avenue and
// out of the city: at the world's edge it is stopped, and it does not fall off.
TEST_F(GameplaySceneTest, TheWorldsEdgeStopsABusDrivenOffTheEndOfAnAvenue) {
  Play(0, 2);
  ASSERT_TRUE(TapOn("Canvas/ObjectiveScreen/OkButton"));
  RunSeconds(0.1);
  engine.Find("Canvas/HUD/Controls/GasButton")->GetComponent<platform::ui::Button>()->Press();
  auto& bus = GameManager::instance->_Player->transform();
  float furthest = 0;
  for (int second = 0; second < 90; ++second) {
    RunSeconds(1);
    furthest = std::max(furthest, bus.position().z);
  }
  EXPECT_GT(furthest, 280) << "the bus reached the edge";
  EXPECT_LT(furthest, 300);
  EXPECT_GT(bus.position().y, -1) << "and stands on the ground";
}

TEST_F(GameplaySceneTest, OnScreenPedalsAndSteeringDriveTheBus) {
  engine.system<platform::VehicleControls>().SetScheme(1);  // the steering buttons
  Play(0, 0);
  ASSERT_TRUE(TapOn("Canvas/ObjectiveScreen/OkButton"));
  RunSeconds(0.1);
  auto button = [&](const std::string& name) {
    platform::GameObject* object = engine.Find("Canvas/HUD/Controls/" + name);
    if (!object) object = engine.Find("Canvas/HUD/Controls/SteeringButtons/" + name);
    return object->GetComponent<platform::ui::Button>();
  };
  auto* bus = GameManager::instance->_Player->GetComponent<platform::VehicleController>();
  RunSeconds(1);
  const platform::Vec3 start = bus->transform().position();
  button("GasButton")->Press();
  button("RightButton")->Press();
  RunSeconds(4);
  EXPECT_GT(bus->speed(), 10);
  EXPECT_GT(bus->steerAngle(), 5);
  const platform::Vec3 moved = bus->transform().position();
  EXPECT_GT(platform::Distance(start, moved), 5);
  EXPECT_GT(moved.x, start.x);  // turned right of a heading along +z

  button("GasButton")->Release();
  button("RightButton")->Release();
  button("BrakeButton")->Press();
  float slowest = bus->speed();
  for (int frame = 0; frame < 180; ++frame) {  // held on at a stand, the brake backs up
    engine.Step();
    slowest = std::min(slowest, bus->speed());
  }
  EXPECT_LT(slowest, 1);
}

}  // namespace

namespace {

// The scheme chosen in the settings really changes how the bus is steered: the wheel turns by
// a drag, the buttons by a press, the tilt by the sensor, and without a sensor the buttons
// stand in for it; keyboard keys steer under every scheme.
TEST_F(GameplaySceneTest, SteeringFollowsTheChosenScheme) {
  Play(0, 0);
  ASSERT_TRUE(TapOn("Canvas/ObjectiveScreen/OkButton"));
  auto& controls = engine.system<platform::VehicleControls>();
  const std::string hud = "Canvas/HUD/Controls/";
  struct Case {
    int scheme;
    bool sensor;
    const char* shown;
    const char* hidden;
  };
  for (const Case& c :
       {Case{0, false, "Wheel", "SteeringButtons"}, Case{1, false, "SteeringButtons", "Wheel"},
        Case{2, false, "SteeringButtons", "Wheel"}, Case{2, true, nullptr, "SteeringButtons"}}) {
    SCOPED_TRACE("scheme " + std::to_string(c.scheme) + (c.sensor ? " with a sensor" : ""));
    controls.SetScheme(c.scheme);
    controls.tiltSensor = c.sensor;
    controls.state.tilt = c.sensor ? 0.3f : 0;
    engine.Step();
    if (c.shown) {
      EXPECT_TRUE(Shown(hud + c.shown));
    }
    EXPECT_FALSE(Shown(hud + c.hidden));
    if (c.scheme == 0) {
      auto* wheel = engine.Find(hud + "Wheel/SteeringWheel")->GetComponent<platform::ui::Button>();
      auto& pointer = engine.system<platform::PointerInput>();
      pointer.SetWindowSize({1280, 720});
      const platform::Vec2 at =
          *platform::ui::CentreOf(engine, hud + "Wheel/SteeringWheel", {1280, 720});
      pointer.PointerDown(at);
      pointer.PointerMove({at.x - 55, at.y});  // half lock to the left
      engine.Step();
      engine.Step();
      EXPECT_TRUE(wheel->pressed());
      EXPECT_NEAR(platform::ResolveInput(controls.state, controls.scheme).steer, -0.5f, 1e-3);
      pointer.PointerUp({at.x - 55, at.y});
      engine.Step();
      engine.Step();
      EXPECT_FLOAT_EQ(platform::ResolveInput(controls.state, controls.scheme).steer, 0);
    } else if (!c.sensor) {
      auto* right =
          engine.Find(hud + "SteeringButtons/RightButton")->GetComponent<platform::ui::Button>();
      right->Press();
      engine.Step();
      EXPECT_FLOAT_EQ(platform::ResolveInput(controls.state, controls.scheme).steer, 1);
      right->Release();
      engine.Step();
    } else {
      EXPECT_NEAR(platform::ResolveInput(controls.state, controls.scheme).steer,
                  0.3f / platform::kTiltForFullLock, 1e-4);
    }
    controls.state.keyLeft = true;  // the keyboard steers in every scheme
    EXPECT_LT(platform::ResolveInput(controls.state, controls.scheme).steer,
              c.sensor ? 0.3f / platform::kTiltForFullLock : 0.01f);
    controls.state.keyLeft = false;
  }
  controls.tiltSensor = false;
  controls.SetScheme(0);
}

}  // namespace

// The settings' camera-effect switch reaches the level's cameras: the grading the renderer
// reads is on exactly when the stored switch is.
TEST_F(GameplaySceneTest, CameraEffectSwitchGradesTheLevelsCameras) {
  for (int stored : {1, 0}) {
    SCOPED_TRACE(stored);
    prefs().SetInt("CameraEffect", stored);
    Play(0, 0);
    for (const char* camera : {"DrivingCamera", "WashCamera"})
      EXPECT_EQ(engine.Find(camera, true)->GetComponent<platform::ColorGrading>()->enabled(),
                stored == 1)
          << camera;
  }
}
