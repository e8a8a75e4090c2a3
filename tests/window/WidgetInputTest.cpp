// Widgets in the window: where they land, in which order they are drawn, and which button a
// pointer or a bound key reaches.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Panel.h"
#include "platform/window/AdOverlay.h"
#include "platform/window/PointerInput.h"
#include "platform/window/UiLayout.h"

using namespace platform;

namespace {

// Builds small widget trees in a bare engine, without opening a window, then checks the layout
// list or the names of the buttons clicked. Add and AddButton create the widgets, DrawOrder reads
// the layout back, and Tap sends a pointer press and release followed by a step. Buttons made by
// AddButton report into the shared click list, so a test can check both which button fired and in
// what order. Tests that send input directly must step the engine themselves before looking at the
// result.
class WidgetInputTest : public ::testing::Test {
 protected:
  Engine engine;
  std::vector<std::string> clicks;

  // The offset places the widget's centre, measured from the window's corner even when there is a
  // parent. With the fixed size of 100 by 50, an offset of {100, 100} covers x from 50 to 150 and
  // y from 75 to 125, so tests can tap at the offset itself.
  template <class W>
  W& Add(const std::string& name, GameObject* parent, Vec2 offset, int order = 0) {
    auto& w = engine.activeScene().CreateObject(name, parent).AddComponent<W>();
    w.Place(ui::Anchor::TopLeft(), offset, {100, 50});
    w.order = order;
    return w;
  }
  ui::Button& AddButton(const std::string& name, GameObject* parent, Vec2 offset, int order = 0) {
    auto& b = Add<ui::Button>(name, parent, offset, order);
    // The name is captured by value because the listener runs long after this call has returned.
    b.AddListener([this, name] { clicks.push_back(name); });
    return b;
  }
  std::vector<std::string> DrawOrder(Vec2 window = {1280, 720}) {
    std::vector<std::string> names;
    for (const PlacedWidget& p : LayOutWidgets(engine, UiCanvas::For(window)))
      names.push_back(p.widget->gameObject().name());
    return names;
  }
  void Tap(Vec2 at) {
    auto& pointer = engine.system<PointerInput>();
    // Press and release both arrive before the single step, so a tap that begins and ends within
    // one frame must still click.
    pointer.PointerDown(at);
    pointer.PointerUp(at);
    engine.Step();
  }
};

TEST_F(WidgetInputTest, DrawOrderFollowsHierarchyAndSiblingOrder) {
  GameObject* panel = nullptr;
  engine.Build([&] {
    panel = &Add<ui::Image>("Panel", nullptr, {50, 25}, 5).gameObject();
    Add<ui::Label>("Late", panel, {0, 0}, 2);
    Add<ui::Label>("Early", panel, {0, 0}, -1);
    Add<ui::Label>("Same", panel, {0, 0}, 2);  // equal order keeps creation order
    Add<ui::Label>("Back", nullptr, {0, 0}, 1);
    Add<ui::Label>("Hidden", panel, {0, 0}).gameObject().SetActive(false);
    Add<ui::Label>("Off", panel, {0, 0}).SetEnabled(false);
  });
  // Back (1) comes before Panel (5) although it was created later, and Panel's children follow it
  // by their own order: -1, 2, 2. A child's order is compared with its siblings', not with widgets
  // outside the parent. The inactive object and the disabled component are both left out.
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Back", "Panel", "Early", "Late", "Same"}));
  // Hiding the parent takes its children out of the layout too.
  panel->SetActive(false);
  EXPECT_EQ(DrawOrder(), (std::vector<std::string>{"Back"}));
}

TEST_F(WidgetInputTest, WidgetsScaleWithTheWindowHeight) {
  engine.Build([&] {
    auto& corner = Add<ui::Image>("Corner", nullptr, {-60, 40});
    // Only the anchor changes here; the offset set by Add stays, so -60 now counts leftwards from
    // the right edge.
    corner.anchor = ui::Anchor::TopRight();
  });
  UiCanvas canvas = UiCanvas::For({1920, 1080});
  EXPECT_FLOAT_EQ(canvas.scale, 1.5f);
  ui::ScreenRect r = LayOutWidgets(engine, canvas).at(0).rect;
  // 1280 widget pixels wide at this aspect: the right edge stays on the right edge.
  EXPECT_FLOAT_EQ(r.x, (1280 - 60 - 50) * 1.5f);
  // The centre is 40 down and half the height is 25, so the top is at 15 widget pixels, or 22.5 in
  // the window.
  EXPECT_FLOAT_EQ(r.y, (40 - 25) * 1.5f);
  EXPECT_FLOAT_EQ(r.width, 150);
}

TEST_F(WidgetInputTest, APointerClicksTheTopmostButtonUnderIt) {
  ui::Button* play = nullptr;
  engine.Build([&] {
    AddButton("Below", nullptr, {100, 100}, 0);
    play = &AddButton("Play", nullptr, {100, 100}, 1);
    // A label does not take the tap, unlike the picture in the next test, so the button beneath it
    // still gets the click.
    Add<ui::Label>("Text", &play->gameObject(), {100, 100});  // its caption, drawn over it
  });
  engine.system<PointerInput>().SetWindowSize({1280, 720});
  Tap({100, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Play"}));
  Tap({400, 400});  // nothing there
  EXPECT_EQ(clicks.size(), 1u);

  play->interactable = false;  // a disabled button on top takes the tap and does nothing
  Tap({100, 100});
  EXPECT_EQ(clicks.size(), 1u);
}

TEST_F(WidgetInputTest, APanelPictureCoversTheButtonsBehindIt) {
  ui::Image* panel = nullptr;
  engine.Build([&] {
    AddButton("Menu", nullptr, {100, 100});
    // The picture has no listener, yet being drawn above the button is enough for it to swallow
    // the tap.
    panel = &Add<ui::Image>("Dialog", nullptr, {100, 100}, 1);
  });
  Tap({100, 100});
  EXPECT_TRUE(clicks.empty());
  panel->gameObject().SetActive(false);
  Tap({100, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Menu"}));
}

// The modal stack: the newest panel shown is drawn last over a dimming veil and alone takes
// taps, even where it does not cover the screen; hiding it, or raising another, changes the top.
TEST_F(WidgetInputTest, TheTopPanelAloneTakesTapsAndDrawsOverTheRest) {
  GameObject *modes = nullptr, *levels = nullptr;
  engine.Build([&] {
    AddButton("Menu", nullptr, {600, 600});
    levels = &Add<ui::Image>("Levels", nullptr, {100, 100}).gameObject();
    levels->AddComponent<ui::Panel>();
    AddButton("Level1", levels, {100, 100});
    modes = &Add<ui::Image>("Modes", nullptr, {300, 100}).gameObject();
    modes->AddComponent<ui::Panel>();
    AddButton("Story", modes, {300, 100});
    // Levels starts hidden, which leaves Modes as the one panel shown for the first taps.
    levels->SetActive(false);
  });
  // This point lies well outside the Modes picture, which spans x from 250 to 350, so it is the
  // modal rule and not coverage that stops Menu.
  Tap({600, 600});  // behind the shown panel
  Tap({300, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Story"}));

  levels->SetActive(true);  // opened from the modes panel, created before it
  // Both panels have order 0 and Levels was created first, so going by creation alone Story would
  // come last. Being shown later outranks that.
  EXPECT_EQ(DrawOrder().back(), "Level1");
  auto placed = LayOutWidgets(engine, UiCanvas::For({1280, 720}));
  // The first live widget is where the top panel's part of the list begins, and the veil goes just
  // before it, dimming what was drawn earlier.
  auto first =
      std::find_if(placed.begin(), placed.end(), [](const PlacedWidget& p) { return p.live; });
  ASSERT_NE(first, placed.end());
  EXPECT_EQ(first->widget->gameObject().name(), "Levels");
  EXPECT_TRUE(first->dimBefore);
  Tap({300, 100});
  Tap({100, 100});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Story", "Level1"}));

  ui::ShowOnTop(*modes);  // already shown: raised back on top
  // Levels is still active and Modes does not cover this point, but Level1 gets no click because
  // its panel is no longer on top.
  Tap({100, 100});
  EXPECT_EQ(clicks.size(), 2u);
  modes->SetActive(false);
  levels->SetActive(false);
  Tap({600, 600});
  EXPECT_EQ(clicks.back(), "Menu");
}

TEST_F(WidgetInputTest, PressHappensOnDownAndTheClickOnUp) {
  ui::Button* play = nullptr;
  engine.Build([&] { play = &AddButton("Play", nullptr, {100, 100}); });
  auto& pointer = engine.system<PointerInput>();
  pointer.PointerDown({100, 100});
  engine.Step();
  EXPECT_TRUE(play->pressed());
  EXPECT_TRUE(clicks.empty());
  // The button is hidden while held: lifting the finger clicks nothing.
  play->gameObject().SetActive(false);
  // The release comes after the hide, so having been pressed earlier must not be enough to click.
  pointer.PointerUp({100, 100});
  engine.Step();
  EXPECT_TRUE(clicks.empty());
}

TEST_F(WidgetInputTest, EachFingerHoldsItsOwnButton) {
  ui::Button *gas = nullptr, *left = nullptr;
  engine.Build([&] {
    gas = &AddButton("Gas", nullptr, {1000, 600});
    left = &AddButton("Left", nullptr, {100, 600});
  });
  auto& pointer = engine.system<PointerInput>();
  // The second argument identifies the finger, and a release must carry the same number as its
  // press to let go of the right button.
  pointer.PointerDown({1000, 600}, 7);
  pointer.PointerDown({100, 600}, 8);
  engine.Step();
  EXPECT_TRUE(gas->pressed() && left->pressed());
  pointer.PointerUp({100, 600}, 8);  // steering stops, the thumb stays on the gas
  engine.Step();
  EXPECT_TRUE(gas->pressed());
  EXPECT_FALSE(left->pressed());
  pointer.PointerUp({1000, 600}, 7);
  engine.Step();
  // Clicks follow the order of release, not of press: Gas went down first but came up last.
  EXPECT_EQ(clicks, (std::vector<std::string>{"Left", "Gas"}));
}

TEST_F(WidgetInputTest, ABoundKeyHoldsTheButtonOfItsObject) {
  ui::Button* horn = nullptr;
  engine.Build([&] { horn = &AddButton("Horn", nullptr, {500, 500}); });
  auto& pointer = engine.system<PointerInput>();
  pointer.ButtonKey({"Missing", "Horn"}, true);  // the first name that has a button
  engine.Step();
  EXPECT_TRUE(horn->pressed());
  // The release passes the same names as the press, so it resolves to the same button.
  pointer.ButtonKey({"Missing", "Horn"}, false);
  pointer.ButtonKey({"Missing"}, true);  // no such object: nothing happens
  pointer.ButtonKey({"Missing"}, false);
  engine.Step();
  EXPECT_FALSE(horn->pressed());
  EXPECT_EQ(clicks, (std::vector<std::string>{"Horn"}));
}

TEST_F(WidgetInputTest, AnAdOnScreenTakesEveryTapUntilThePlayerEndsIt) {
  engine.Build([&] { AddButton("Menu", nullptr, {640, 200}); });
  auto& ads = engine.system<ads::AdMediation>();
  AdOverlay::LetPlayerFinishAds(engine);
  std::vector<std::string> outcomes;
  ads.rewardedSkipped.Subscribe(
      [&](ads::AdNetwork, const std::string&) { outcomes.push_back("skipped"); });
  ads.rewardedCompleted.Subscribe(
      [&](ads::AdNetwork, const std::string&) { outcomes.push_back("completed"); });
  ads.MakeReady(ads::AdKind::RewardedVideo, ads::AdNetwork::AdMob, "Rewarded");
  ads.Show(ads::AdKind::RewardedVideo, ads::AdNetwork::AdMob, "Rewarded");
  // Without the player's choice the ad must stay up, however many frames pass.
  engine.RunFrames(600);  // the player takes their time
  ASSERT_TRUE(AdOverlay::Playing(engine));

  Tap({640, 200});  // the game's button is under the overlay
  EXPECT_TRUE(clicks.empty());
  auto choices = AdOverlay::Choices(engine, {1280, 720});
  ASSERT_EQ(choices.size(), 2u);
  // The choices are told apart by their flag, so the test does not depend on which is listed
  // first.
  const AdChoice& skip = choices[0].completes ? choices[1] : choices[0];
  // Five pixels in from the corner lands inside the choice's rectangle rather than on its edge.
  Tap({skip.rect.x + 5, skip.rect.y + 5});
  EXPECT_EQ(outcomes, (std::vector<std::string>{"skipped"}));
  EXPECT_FALSE(AdOverlay::Playing(engine));
  Tap({640, 200});
  EXPECT_EQ(clicks, (std::vector<std::string>{"Menu"}));
}

TEST_F(WidgetInputTest, BannersKeepTheirPlaceAndShapeOnAnyWindow) {
  auto& ads = engine.system<ads::AdMediation>();
  ads.ShowBanner(ads::AdNetwork::AdMob, ads::BannerPosition::Bottom, ads::kStandardBanner);
  auto rects = AdOverlay::BannerRects(engine, {732 * 2, 412 * 2});
  ASSERT_EQ(rects.size(), 1u);
  // The window is 1464 by 824, so a 640 wide banner centred on 732 starts at 412, and its top sits
  // 100 above the bottom edge.
  EXPECT_FLOAT_EQ(rects[0].x, 732 - 320);
  EXPECT_FLOAT_EQ(rects[0].y, 824 - 100);
  EXPECT_FLOAT_EQ(rects[0].width, 640);
  // The banner was shown without naming a placement, so it is hidden under the default one.
  ads.HideBanner(ads::AdNetwork::AdMob, ads::kDefaultPlacement);
  EXPECT_TRUE(AdOverlay::BannerRects(engine, {1280, 720}).empty());
}

}  // namespace
