// The rating panel: stars light up to the chosen one, a submit stores "Reviewed", a high rating
// opens the store page, and the panel hands over to the level-complete panel after its delay.
#include "services/RateUs_Panel.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "play/UiController.h"
#include "state/GameConfiguration.h"

using namespace platform;

namespace {

// Exercises the rating panel in a small scene that holds the panel, its five stars, two buttons
// and the panel that follows it. SetUp wires everything through UiController and runs one frame
// before a test acts. The tests then choose stars, submit or cancel, and step time in small
// amounts to see when one panel gives way to the other. Star colours are compared exactly with
// this yellow, so a lit star in another shade would count as unlit.
const ui::Color kYellow{1, 235.0f / 255, 4.0f / 255, 1};

class RateUs_PanelTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* ratePanel = nullptr;
  GameObject* completePanel = nullptr;
  RateUs_Panel* panel = nullptr;
  ui::Button* submitButton = nullptr;
  ui::Button* closeButton = nullptr;
  std::vector<ui::Image*> starImages;

  void SetUp() override {
    engine.Build([&] {
      Scene& s = engine.activeScene();
      ratePanel = &s.CreateObject("RatePanel");
      completePanel = &s.CreateObject("CompletePanel");
      // The following panel starts hidden, so HandedOver can become true only after both panels
      // have changed.
      completePanel->SetActive(false);
      auto& hud = s.CreateObject("HUD").AddComponent<UiController>();
      hud.RateUSPanel = ratePanel;
      hud.GameCompletePanel = completePanel;
      panel = &ratePanel->AddComponent<RateUs_Panel>();
      submitButton = &s.CreateObject("Submit", ratePanel).AddComponent<ui::Button>();
      // Submit starts disabled so that a test can see the choice of stars enable it.
      submitButton->interactable = false;
      closeButton = &s.CreateObject("Close", ratePanel).AddComponent<ui::Button>();
      panel->submitbtn = submitButton;
      panel->closeBtn = closeButton;
      for (int i = 0; i < 5; ++i) {
        GameObject& star = s.CreateObject("Star" + std::to_string(i + 1), ratePanel);
        starImages.push_back(&star.AddComponent<ui::Image>());
        panel->starButtons.push_back(&star.AddComponent<ui::Button>());
      }
    });
    engine.Step();  // Start connects the buttons
  }

  // Counts lit stars wherever they stand; a test that cares about their order has to check the
  // single images too.
  int LitStars() const {
    int lit = 0;
    for (auto* image : starImages) lit += image->color == kYellow;
    return lit;
  }
  bool HandedOver() const { return !ratePanel->activeSelf() && completePanel->activeSelf(); }
};

TEST_F(RateUs_PanelTest, ChoosingLightsExactlyTheFirstStarsAndEnablesSubmit) {
  panel->review(5);
  EXPECT_EQ(LitStars(), 5);
  EXPECT_TRUE(submitButton->interactable);
  panel->review(2);
  EXPECT_EQ(LitStars(), 2);
  EXPECT_EQ(starImages[0]->color, kYellow);
  EXPECT_EQ(starImages[1]->color, kYellow);
  EXPECT_EQ(starImages[2]->color, ui::Color::White());
  // Zero is a valid choice that clears the stars lit before.
  panel->review(0);
  EXPECT_EQ(LitStars(), 0);
  panel->review(9);  // more than there are stars
  EXPECT_EQ(LitStars(), 5);
}

TEST_F(RateUs_PanelTest, LitStarsShowTheirLitPicture) {
  panel->unlitStar = ui::MakeSprite("star");
  panel->litStar = ui::MakeSprite("star on yellow");
  panel->review(5);
  // Going down from 5 to 2 makes stars three to five change back, so the unlit picture must be
  // restored and not merely left alone.
  panel->review(2);
  for (std::size_t i = 0; i < starImages.size(); ++i)
    EXPECT_EQ(starImages[i]->sprite, i < 2 ? panel->litStar : panel->unlitStar) << "star " << i;
}

TEST_F(RateUs_PanelTest, SubmitStoresReviewedAndClosesAfterItsDelay) {
  const struct {
    int stars;
    bool storePage;
    float delay;  // seconds of scaled time
  } cases[] = {{0, false, 0.006f}, {3, false, 0.006f}, {4, true, 0.009f}, {5, true, 0.009f}};
  // The cases share one scene, so each pass puts back both panels and the stored flag that the
  // previous pass changed.
  for (const auto& c : cases) {
    ratePanel->SetActive(true);
    completePanel->SetActive(false);
    auto& app = engine.application();
    // Addresses from earlier cases remain in the list, so only its growth is checked.
    std::size_t urlsBefore = app.openedUrls().size();
    GameConfiguration::SetIntegerKeyValue(GameConfiguration::ReviewedKey, 0);
    if (c.stars > 0) panel->review(c.stars);  // the first case submits with none chosen
    // In the first case no star choice has enabled the button, so it is enabled by hand for the
    // tap.
    submitButton->interactable = true;
    ASSERT_TRUE(ui::Tap(engine, submitButton->gameObject().path()));
    // Written through the constant but read by its literal name, so a changed key, which would
    // lose players' stored answers, fails here.
    EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("Reviewed"), 1) << c.stars;  // at once
    EXPECT_FALSE(HandedOver()) << c.stars;
    // For the 0.006 s delay this steps 0.005 s and then 0.002 s: still open at 0.005, closed by
    // 0.007. For 0.009 s the two checks fall at 0.008 and 0.010.
    engine.Step(c.delay - 0.001f);
    EXPECT_FALSE(HandedOver()) << c.stars;
    engine.Step(0.002f);
    EXPECT_TRUE(HandedOver()) << c.stars;
    ASSERT_EQ(app.openedUrls().size(), urlsBefore + (c.storePage ? 1 : 0)) << c.stars;
    if (c.storePage) {
      EXPECT_EQ(app.openedUrls().back(),
                "https://play.google.com/store/apps/details?id=" + app.identifier());
    }
  }
}

TEST_F(RateUs_PanelTest, SubmitWhilePausedWaitsForScaledTime) {
  panel->review(4);
  engine.time().timeScale = 0;
  panel->submit();
  engine.RunFor(1);
  EXPECT_FALSE(HandedOver());
  // The second run at scale zero used up none of the delay; one ordinary frame at normal scale is
  // enough to finish it.
  engine.time().timeScale = 1;
  engine.Step();
  EXPECT_TRUE(HandedOver());
}

TEST_F(RateUs_PanelTest, CancelHandsOverAtOnceWithoutAReview) {
  ASSERT_TRUE(ui::Tap(engine, closeButton->gameObject().path()));
  EXPECT_TRUE(HandedOver());
  EXPECT_EQ(GameConfiguration::GetIntegerKeyValue("Reviewed"), 0);
  EXPECT_TRUE(engine.application().openedUrls().empty());
}

TEST_F(RateUs_PanelTest, ReopenedPanelKeepsTheStarsAndConnectsItsButtonsOnce) {
  panel->review(3);
  ratePanel->SetActive(false);
  ratePanel->SetActive(true);
  engine.Step();
  EXPECT_EQ(LitStars(), 3);
  // A second connection on reopening would make one press run its handler twice.
  EXPECT_EQ(closeButton->listenerCount(), 1u);
  EXPECT_EQ(submitButton->listenerCount(), 1u);
}

}  // namespace
