// The splash sequence's timing and the frame-rate label.
#include "MenuFixture.h"
#include "menus/FPSDisplay.h"
#include "menus/SplashScreen.h"
#include "scenes/SplashScene.h"

namespace {

// Runs the real splash scene against an empty menu scene and checks what has happened just before
// and just after each deadline. Everything is driven by scaled time, so stopping time must hold
// both the animation and the scene change. The frame-rate tests further down use their own fixture
// and step the engine with chosen frame lengths.
class SplashTest : public MenuFixture {
 protected:
  void SetUp() override {
    engine.AddScene("Splash", scenes::BuildSplashScene);
    engine.AddScene("Menu", [](platform::Scene&) {});
    // Index 0 is the splash because it was added first; swapping the two AddScene calls would load
    // the menu.
    engine.LoadSceneNow(0);
  }
  // Looks the object up on each call and dereferences the result, so use it only while the splash
  // scene is active.
  platform::Animator& Animation() { return *engine.FindObjectOfType<SplashScreen>()->Splash; }
};

TEST_F(SplashTest, AnimationStartsAfterHalfASecondAndTheMenuLoadsAtFourSeconds) {
  RunSeconds(0.45);
  EXPECT_FALSE(Animation().enabled());
  RunSeconds(0.1);
  EXPECT_TRUE(Animation().enabled());
  // Now at 3.95 s, still short of four; the next 0.1 s crosses it.
  RunSeconds(3.4);
  EXPECT_EQ(engine.activeScene().name(), "Splash");
  RunSeconds(0.1);
  EXPECT_EQ(engine.activeScene().name(), "Menu");
}

TEST_F(SplashTest, NothingMovesWhileTimeIsStopped) {
  engine.time().timeScale = 0;
  RunSeconds(10);
  EXPECT_FALSE(Animation().enabled());
  EXPECT_EQ(engine.activeScene().name(), "Splash");
}

class FrameRateTest : public MenuFixture {
 protected:
  FPSDisplay* fps = nullptr;
  void Build(bool withLabel) {
    engine.Build([&] {
      auto& o = Make("FPS");
      if (withLabel) o.AddComponent<platform::ui::Label>();
      fps = &o.AddComponent<FPSDisplay>();
    });
  }
};

// The rate is averaged over half a second: a steady 60 reads 60, and one slow frame among
// them moves it only a little.
TEST_F(FrameRateTest, TheLabelShowsTheRateOfTheLastHalfSecondOnceASecond) {
  Build(true);
  // 70 frames last about 1.17 s, enough for the label's first one-second refresh.
  for (int i = 0; i < 70; ++i) engine.Step(1 / 60.0f);
  EXPECT_EQ(fps->avgFrameRate, 60);
  EXPECT_EQ(fps->display_Text->text, "60 FPS");
  engine.Step(0.05f);
  // The slow frame and these 26 make 27 frames in about 0.483 s, or 55.9 a second, which reads 56.
  // Some 1.65 s have passed in all, so the second refresh is not due yet.
  for (int i = 0; i < 26; ++i) engine.Step(1 / 60.0f);
  EXPECT_EQ(fps->avgFrameRate, 56);
  EXPECT_EQ(fps->display_Text->text, "60 FPS");  // not yet refreshed
}

TEST_F(FrameRateTest, TheRefreshStopsWithTimeButTheMeasureGoesOn) {
  Build(true);
  engine.RunFor(1.1);
  ASSERT_EQ(fps->display_Text->text, "60 FPS");
  engine.time().timeScale = 0;
  // Frames of 0.04 s give 25 a second. Eight seconds of real frame time go by, but the refresh
  // counts scaled time and leaves the old text.
  for (int i = 0; i < 200; ++i) engine.Step(0.04f);
  EXPECT_EQ(fps->avgFrameRate, 25);
  EXPECT_EQ(fps->display_Text->text, "60 FPS");
}

TEST_F(FrameRateTest, WithoutALabelItSaysSoOnceAndStops) {
  Build(false);
  engine.RunFor(3);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("needs a text label"));
  // Disabling itself is what keeps the error to one line over three seconds, and the rate stays at
  // 0.
  EXPECT_FALSE(fps->enabled());
  EXPECT_EQ(fps->avgFrameRate, 0);
}

}  // namespace
