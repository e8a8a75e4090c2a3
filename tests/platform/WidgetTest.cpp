// Widget rules the screens rely on: listener order, interactable and active gates, fill clamp.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

using namespace platform;

namespace {

// Follows the two listeners through a tap, a disabled button, a hidden parent and a separate press
// and release. The calls list grows by two for each click that gets through, so its size tells how
// many did.
TEST(WidgetTest, ButtonRunsListenersInOrderOnlyWhenClickable) {
  Engine engine;
  GameObject* panel = nullptr;
  ui::Button* button = nullptr;
  engine.Build([&] {
    panel = &engine.activeScene().CreateObject("Panel");
    button = &engine.activeScene().CreateObject("Play", panel).AddComponent<ui::Button>();
  });
  std::vector<int> calls;
  button->AddListener([&] { calls.push_back(1); });
  button->AddListener([&] { calls.push_back(2); });

  EXPECT_TRUE(ui::Tap(engine, "Panel/Play"));
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));

  button->interactable = false;
  EXPECT_FALSE(ui::Tap(engine, "Panel/Play"));
  button->interactable = true;
  panel->SetActive(false);  // a hidden panel hides its buttons
  // Click() is called directly rather than through a tap on a path, so the button itself has to
  // notice that its parent is inactive.
  button->Click();
  EXPECT_EQ(calls.size(), 2u);

  panel->SetActive(true);
  button->Press();
  EXPECT_TRUE(calls.size() == 2 && button->pressed());  // a click happens on release
  button->Release();
  EXPECT_EQ(calls.size(), 4u);
}

TEST(WidgetTest, FillAmountIsClampedAndOverridePictureWins) {
  Engine engine;
  auto& image = engine.activeScene().CreateObject("Bar").AddComponent<ui::Image>();
  // Covers a value below 0, one inside the range and one above 1. The first entry spells out
  // std::pair because the element type is deduced from it.
  for (auto [given, kept] : {std::pair{-0.5f, 0.0f}, {0.25f, 0.25f}, {3.0f, 1.0f}}) {
    image.SetFillAmount(given);
    EXPECT_EQ(image.fillAmount(), kept);
  }
  image.sprite = ui::MakeSprite("lock");
  EXPECT_EQ(image.shownSprite()->name, "lock");
  // The plain sprite stays set, so this shows that the override is preferred and not just the last
  // one assigned.
  image.overrideSprite = ui::MakeSprite("open");
  EXPECT_EQ(image.shownSprite()->name, "open");
}

TEST(WidgetTest, RectangleFollowsAnchorOnAnyScreen) {
  ui::Widget w;
  w.Place(ui::Anchor::BottomRight(), {-100, -50}, {160, 60});
  ui::ScreenRect r = w.RectOn({1280, 720});
  // The anchor is the corner (1280, 720). The offset leads to the centre (1180, 670), and half of
  // the 160 by 60 size leads back to the top left corner (1100, 640). The point tested below lies
  // on the left edge, which counts as inside.
  EXPECT_FLOAT_EQ(r.x, 1280 - 100 - 80);
  EXPECT_FLOAT_EQ(r.y, 720 - 50 - 30);
  EXPECT_TRUE(r.Contains({1100, 670}));
}

}  // namespace
