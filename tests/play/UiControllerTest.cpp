// The HUD controller: the objective freeze, overlapping warnings, the fader, its light pause and
// its direct scene loads, and the wiring that Init adds.
#include "play/UiController.h"

#include "PlayFixture.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace {

using platform::ui::Button;

// Every button of the controller by the name of its field, on a one-object HUD scene.
void BuildHud(platform::Scene& scene) {
  auto& hud = scene.CreateObject("Hud").AddComponent<UiController>();
  // Panels start hidden, so a test that sees one knows the controller opened it.
  auto panel = [&](const std::string& name) -> platform::GameObject& {
    platform::GameObject& p = scene.CreateObject(name);
    p.SetActive(false);
    return p;
  };
  // Each button object bears the name of its field, which is how the tests tap it and look it up.
  auto button = [&](const std::string& name) {
    return platform::Handle<Button>(scene.CreateObject(name).AddComponent<Button>());
  };
  hud.GameOverPanel = panel("GameOver");
  hud.GameCompletePanel = panel("GameComplete");
  hud.ObjectivePanel = panel("Objective");
  hud.RateUSPanel = panel("RateUs");
  hud.GamePausePanel = panel("Pause");
  hud.pauseBtn = button("pauseBtn");
  hud.useButton = button("useButton");
  hud.GOHomeBtn = button("GOHomeBtn");
  hud.GORestartBtn = button("GORestartBtn");
  hud.GCHomeBtn = button("GCHomeBtn");
  hud.GCRestartBtn = button("GCRestartBtn");
  hud.GCNextBtn = button("GCNextBtn");
  hud.OkBtn = button("OkBtn");
  hud.GPHomeBtn = button("GPHomeBtn");
  hud.GPRestartBtn = button("GPRestartBtn");
  hud.GPResumeBtn = button("GPResumeBtn");
  hud.ObjectiveString = scene.CreateObject("ObjectiveText").AddComponent<platform::ui::Label>();
  auto& warning = scene.CreateObject("Warning").AddComponent<platform::ui::Label>();
  warning.gameObject().SetActive(false);
  hud.WarningTxt = warning;
  auto& fader = scene.CreateObject("Fader").AddComponent<platform::ui::Image>();
  // The fades set their speed on this Animator, and the fader test reads it back from the same
  // object.
  fader.gameObject().AddComponent<platform::Animator>();
  fader.gameObject().SetActive(false);
  hud.faderScreen = fader;
  hud.engineStart = platform::ui::MakeSprite("start");
  hud.engineOff = platform::ui::MakeSprite("off");
  hud.enigineOnOffButton = scene.CreateObject("Engine").AddComponent<platform::ui::Image>();
}

// Loads the HUD scene and takes the controller from its static instance. Init is left to each
// test, since it adds the button listeners: a test that taps a button for its effect calls it
// first, and the listener count starts from zero.
class UiControllerTest : public PlayFixture {
 protected:
  UiController* hud = nullptr;

  void SetUp() override {
    // Registered first, so this is scene 0, the one that LoadSceneNow(0) opens.
    engine.AddScene("Gameplay", BuildHud);
    engine.AddScene("Mainmenu", [](platform::Scene& s) { s.CreateObject("Menu"); }, {"MainMenu"});
    engine.LoadSceneNow(0);
    hud = UiController::instance.get();
    ASSERT_NE(hud, nullptr);
    engine.Step();
  }
  // Reads the object's own active flag, not that of its parents. A name that is not found counts
  // as hidden.
  bool Shown(const std::string& name) {
    platform::GameObject* object = engine.Find(name, true);
    return object && object->activeSelf();
  }
};

TEST_F(UiControllerTest, EngineButtonShowsTheEngineState) {
  EXPECT_EQ(hud->enigineOnOffButton->sprite, hud->engineOff);
  hud->CheckEngine(true);
  EXPECT_EQ(hud->enigineOnOffButton->sprite, hud->engineStart);
  hud->CheckEngine(false);
  EXPECT_EQ(hud->enigineOnOffButton->sprite, hud->engineOff);
  EXPECT_TRUE(log.Contains("Engine : True"));
  EXPECT_TRUE(log.Contains("Engine : False"));
}

TEST_F(UiControllerTest, ObjectiveFreezesTheGameAfterItsDelayAndOkResumes) {
  hud->Init();
  // Switched on by hand, so that the check below can see the freeze take the fader away.
  hud->faderScreen->gameObject().SetActive(true);
  hud->ShowObjectivePanel("Reach the depot");
  EXPECT_TRUE(Shown("Objective"));
  EXPECT_EQ(hud->ObjectiveString->text, "Reach the depot");
  // OkBtn refuses taps until the delay is over, so the objective can't be dismissed before the
  // game has frozen.
  EXPECT_FALSE(platform::ui::Tap(engine, "OkBtn"));
  // The two waits bracket the delay: time still runs after 1.0 s and stands still by 1.15 s.
  RunSeconds(1.0);
  EXPECT_EQ(engine.time().timeScale, 1);
  RunSeconds(0.15);
  EXPECT_EQ(engine.time().timeScale, 0);
  EXPECT_FALSE(Shown("Fader"));
  ASSERT_TRUE(platform::ui::Tap(engine, "OkBtn"));
  EXPECT_FALSE(Shown("Objective"));
  EXPECT_EQ(engine.time().timeScale, 1);
}

// The delay that enables OkBtn runs on scaled time. Five seconds at scale 0 bring it no nearer,
// while 1.2 s at scale 1 complete it.
TEST_F(UiControllerTest, ObjectiveShownWhileStoppedStaysUnconfirmable) {
  engine.time().timeScale = 0;
  hud->ShowObjectivePanel("x");
  RunSeconds(5);
  EXPECT_FALSE(hud->OkBtn->interactable);
  engine.time().timeScale = 1;
  RunSeconds(1.2);
  EXPECT_TRUE(hud->OkBtn->interactable);
}

// Each warning starts its own hide, and a later warning does not cancel an earlier one. The first
// hide falls due about 3 s in, so the second warning, shown at 2 s, is gone after 1.05 s on
// screen.
TEST_F(UiControllerTest, AnEarlierWarningsHideCutsALaterWarningShort) {
  hud->ShowWarning("Slow down");
  RunSeconds(2);
  hud->ShowWarning("Watch the car");
  EXPECT_EQ(hud->WarningTxt->text, "Watch the car");
  EXPECT_TRUE(Shown("Warning"));
  RunSeconds(1.05);
  EXPECT_FALSE(Shown("Warning"));
  // By now, 3.55 s after the second warning, its own hide has come due as well and finds the
  // widget already hidden.
  RunSeconds(2.5);
  EXPECT_FALSE(Shown("Warning"));
}

TEST_F(UiControllerTest, FadersRunAtTheirSpeedAndHideThemselves) {
  struct Fade {
    // A member pointer lets both fades go through the same checks; double the speed halves the
    // time until the fader hides, from 2 s to 1 s.
    void (UiController::*start)();
    float speed;
    double hiddenAfter;
  };
  for (const Fade& f :
       {Fade{&UiController::FadeIn, 1, 2}, Fade{&UiController::QuickFadeIn, 2, 1}}) {
    (hud->*f.start)();
    auto* animation = hud->faderScreen->gameObject().GetComponent<platform::Animator>();
    EXPECT_EQ(animation->speed, f.speed);
    EXPECT_TRUE(Shown("Fader"));
    // Checks just before and just after the hide: for FadeIn the fader is still up at 1.9 s and
    // gone by 2.05 s.
    RunSeconds(f.hiddenAfter - 0.1);
    EXPECT_TRUE(Shown("Fader"));
    RunSeconds(0.15);
    EXPECT_FALSE(Shown("Fader"));
  }
}

// The scale is 0.01 rather than 0, so scaled time creeps on: 100 s of frames add 1 s. Resuming
// sets it back to 1.
TEST_F(UiControllerTest, PauseOnlySlowsTimeAndKeepsAudioRunning) {
  hud->Init();
  ASSERT_TRUE(platform::ui::Tap(engine, "pauseBtn"));
  EXPECT_FLOAT_EQ(engine.time().timeScale, 0.01f);
  EXPECT_TRUE(Shown("Pause"));
  EXPECT_FALSE(engine.system<platform::AudioSystem>().paused());
  ASSERT_TRUE(platform::ui::Tap(engine, "GPResumeBtn"));
  EXPECT_FALSE(Shown("Pause"));
  EXPECT_EQ(engine.time().timeScale, 1);
}

// Init adds listeners without removing those of an earlier call, so after two calls one tap would
// run each handler twice. Call it once for each loaded controller.
TEST_F(UiControllerTest, InitTwiceAddsEveryListenerTwice) {
  const char* wired[] = {"pauseBtn",  "useButton",    "GOHomeBtn",  "GORestartBtn",
                         "GCHomeBtn", "GCRestartBtn", "GCNextBtn",  "OkBtn",
                         "GPHomeBtn", "GPRestartBtn", "GPResumeBtn"};
  for (int round = 1; round <= 2; ++round) {
    hud->Init();
    for (const char* name : wired)
      EXPECT_EQ(engine.Find(name)->GetComponent<Button>()->listenerCount(), round) << name;
  }
}

TEST_F(UiControllerTest, SceneButtonsLoadAtOnceWithTheirTimeScale) {
  struct Case {
    const char* button;
    float scaleBefore;
    const char* scene;
    float scaleAfter;
  };
  // The home and restart buttons put the scale back to 1, which ends a pause. The next button
  // leaves it alone, so 0.5 is carried into the loaded scene.
  const Case cases[] = {{"GPHomeBtn", 0.01f, "Mainmenu", 1},
                        {"GORestartBtn", 0.01f, "Gameplay", 1},
                        {"GCNextBtn", 0.5f, "Gameplay", 0.5f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    // The case before may have ended in the menu scene. Loading again also makes a new controller,
    // which is why the next line goes through instance and not through hud.
    engine.LoadSceneNow(0);
    UiController::instance->Init();
    // A chosen level other than the default 0 shows that none of these buttons changes the
    // selection.
    prefs().SetInt("0SelectedLevel", 2);
    engine.time().timeScale = c.scaleBefore;
    ASSERT_TRUE(platform::ui::Tap(engine, c.button));
    // The load has taken effect once this frame is over.
    engine.Step();
    EXPECT_EQ(engine.activeScene().name(), c.scene);
    EXPECT_FLOAT_EQ(engine.time().timeScale, c.scaleAfter);
    EXPECT_EQ(prefs().GetInt("0SelectedLevel"), 2);
  }
}

TEST_F(UiControllerTest, UseButtonHidesItself) {
  hud->Init();
  ASSERT_TRUE(platform::ui::Tap(engine, "useButton"));
  EXPECT_FALSE(Shown("useButton"));
}

}  // namespace
