// The cross-promotion button: one icon step per activation after a scaled wait, and the button
// opens the link of the icon shown.
#include "services/InAppPromotion.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

using namespace platform;

namespace {

// Drives the promotion component through engine time and checks the sprite it shows and the
// address it opens. Each test calls Build first, because the object pointers stay null until then.
// RunFor moves the wait along, Reactivate begins a new activation, and Press reports what the
// button opens at that moment. The sprite and the address are checked side by side, so an icon and
// its link cannot drift apart unnoticed.
class InAppPromotionTest : public ::testing::Test {
 protected:
  Engine engine;
  GameObject* button = nullptr;
  ui::Image* image = nullptr;
  InAppPromotion* promotion = nullptr;
  std::vector<ui::SpriteRef> icons{ui::MakeSprite("bus"), ui::MakeSprite("truck"),
                                   ui::MakeSprite("taxi")};

  void Build(std::vector<std::string> links) {
    engine.Build([&] {
      button = &engine.activeScene().CreateObject("Promotion");
      image = &button->AddComponent<ui::Image>();
      image->sprite = icons[0];
      promotion = &button->AddComponent<InAppPromotion>();
      promotion->ButtonImage = image;
      promotion->CrossPromotionIcons = icons;
      promotion->CrossPromotionLinks = std::move(links);
    });
  }
  void Reactivate() {
    button->SetActive(false);
    button->SetActive(true);
  }
  // What a press opens now, or "" for nothing.
  std::string Press() {
    // The list of opened addresses keeps growing, so sizes are compared; otherwise a press that
    // opens nothing would report the previous address.
    auto& urls = engine.application().openedUrls();
    std::size_t before = urls.size();
    promotion->OpenLink();
    return urls.size() > before ? urls.back() : "";
  }
};

TEST_F(InAppPromotionTest, EachActivationStepsOnceUntilTheLastIcon) {
  Build({"https://example.com/bus", "https://example.com/truck", "https://example.com/taxi"});
  EXPECT_EQ(Press(), "");  // before the first step no link is set
  // 2.9 s shows no step yet and 0.2 s more shows one, so the wait ends between 2.9 and 3.1 s.
  engine.RunFor(2.9);
  EXPECT_EQ(image->sprite, icons[0]);
  engine.RunFor(0.2);
  EXPECT_EQ(image->sprite, icons[1]);
  EXPECT_EQ(Press(), "https://example.com/truck");
  engine.RunFor(10);
  EXPECT_EQ(image->sprite, icons[1]);  // at most one step per activation

  Reactivate();
  engine.RunFor(3.1);
  EXPECT_EQ(image->sprite, icons[2]);
  EXPECT_EQ(Press(), "https://example.com/taxi");

  // This third activation starts on the last icon, which must stay instead of wrapping round to
  // the first.
  Reactivate();
  engine.RunFor(3.1);
  EXPECT_EQ(image->sprite, icons[2]);
  EXPECT_EQ(Press(), "https://example.com/taxi");
}

TEST_F(InAppPromotionTest, WaitIsScaledAndEndsWithDeactivation) {
  Build({"https://example.com/bus", "https://example.com/truck", "https://example.com/taxi"});
  engine.time().timeScale = 0;
  engine.RunFor(5);
  EXPECT_EQ(image->sprite, icons[0]);
  engine.time().timeScale = 1;
  // One second of waiting is used up before the switch-off. If it counted, the 2.9 s below would
  // make 3.9 and the icon would already have changed.
  engine.RunFor(1);
  button->SetActive(false);
  engine.RunFor(5);
  button->SetActive(true);
  engine.RunFor(2.9);
  EXPECT_EQ(image->sprite, icons[0]);  // the interrupted wait did not carry over
  engine.RunFor(0.2);
  EXPECT_EQ(image->sprite, icons[1]);
}

TEST_F(InAppPromotionTest, IconWithoutALinkOpensNothingInsteadOfCrashing) {
  CaptureLog log;
  // Three icons but one link: the step goes to index 1, which the link list lacks.
  Build({"https://example.com/bus"});
  engine.RunFor(3.1);
  EXPECT_EQ(image->sprite, icons[1]);
  EXPECT_EQ(Press(), "");
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
}

}  // namespace
