// The pulsing HUD image: it first rises from its default, swings between its bounds with a lag,
// and a long pause lands every step that was started during it at once.
#include "play/UIBlinker.h"

#include <algorithm>

#include "PlayFixture.h"
#include "platform/ui/Image.h"

namespace {

class UIBlinkerTest : public PlayFixture {
 protected:
  UIBlinker* blinker = nullptr;
  platform::ui::Image* image = nullptr;

  void SetUp() override {
    engine.Build([&] {
      platform::GameObject& object = Make("Bar");
      image = &object.AddComponent<platform::ui::Image>();
      image->color = {0.2f, 0.4f, 0.6f, 1};
      blinker = &object.AddComponent<UIBlinker>();
    });
  }
};

TEST_F(UIBlinkerTest, RisesFromZeroAndAppliesTheRawOpacity) {
  engine.Step();
  EXPECT_TRUE(blinker->fadeIn);
  EXPECT_FLOAT_EQ(image->color.a, 0);
  EXPECT_EQ(blinker->_color, (platform::ui::Color{0.2f, 0.4f, 0.6f, 1}));
  RunSeconds(0.5);
  EXPECT_GT(blinker->currentAlpha, 0.1f);
  EXPECT_NEAR(image->color.a, blinker->currentAlpha, 0.011f);  // steps land after the tick
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
}

TEST_F(UIBlinkerTest, SwingsBetweenItsBoundsOvershootingByTheLag) {
  blinker->currentAlpha = 0.5f;
  RunSeconds(2);
  float low = 2, high = -2;
  for (int frame = 0; frame < 600; ++frame) {
    engine.Step();
    low = std::min(low, image->color.a);
    high = std::max(high, image->color.a);
  }
  // About 0.17 s x 60 frames x 0.01 past each bound before it turns.
  EXPECT_NEAR(high, 1.1f, 0.03f);
  EXPECT_NEAR(low, 0.3f, 0.03f);
}

TEST_F(UIBlinkerTest, StepsStartedDuringAPauseLandTogetherOnResume) {
  blinker->currentAlpha = 0.6f;
  blinker->fadeIn = true;
  engine.Step();
  engine.time().timeScale = 0;
  const float before = blinker->currentAlpha;
  engine.RunFrames(600);  // 10 s at 60 frames per second
  EXPECT_FLOAT_EQ(blinker->currentAlpha, before);
  engine.time().timeScale = 1;
  RunSeconds(0.2);
  EXPECT_GT(blinker->currentAlpha, before + 5.9f);
}

}  // namespace
