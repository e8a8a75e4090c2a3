// The gift spinner on real 2D physics: one spin per install, the prize under the pointer when
// the wheel stops, doubling once, collecting into the balance.
#include "menus/Spinner/GiftSpinner.h"

#include <cmath>

#include "MenuFixture.h"
#include "menus/Spinner/SpinnerItem.h"
#include "menus/Spinner/SpinnerPointer.h"
#include "platform/ads/AdMediation.h"
#include "platform/physics2d/Collider2D.h"
#include "services/AdsManager.h"

namespace {

// The spacing of 45 degrees used below is 360 / 8, so a change to this count needs a change there
// and in kAmounts.
constexpr int kSegments = 8;
constexpr float kRadius = 1.5f;
// The amounts all differ, so landing on the wrong segment always shows up as a wrong prize.
const int kAmounts[kSegments] = {100, 200, 300, 500, 50, 1000, 150, 250};

class GiftSpinnerTest : public MenuFixture {
 protected:
  GiftSpinner* spinner = nullptr;
  // Index i matches segment i and kAmounts[i]. BuildSpinner appends, so a test that builds twice
  // has to clear the list in between.
  std::vector<SpinnerItem*> items;

  // Segment i starts at 90 + 45 i degrees; the pointer stands at the top (90 degrees).
  void BuildSpinner(float minTorque = -800, float maxTorque = -1000) {
    engine.Build([&] {
      auto& root = Make("Spinner");
      spinner = &root.AddComponent<GiftSpinner>();
      spinner->minTorque = minTorque;
      spinner->maxTorque = maxTorque;
      // The root is the object that carries the GiftSpinner itself, so closing the screen through
      // RootObject also deactivates the spinner.
      spinner->RootObject = root;
      auto& wheel = Make("Wheel", &root);
      auto& body = wheel.AddComponent<platform::Rigidbody2D>();
      // With its position frozen and no gravity the wheel can only turn, and the angular drag
      // brings it to rest.
      body.freezePosition = true;
      body.gravityScale = 0;
      body.inertia = 0.5f;
      body.angularDrag = 1.2f;
      spinner->Wheel = wheel;
      for (int i = 0; i < kSegments; ++i) {
        auto& segment = Make("Segment" + std::to_string(i), &wheel);
        // Segment 0 sits at (0, 1.5), right at the pointer, and segment 1 at 135 degrees, about
        // (-1.06, 1.06). These are local positions under the wheel, so the segments turn with it.
        const float a = (90.0f + 45.0f * static_cast<float>(i)) * platform::kDegToRad;
        segment.transform().SetLocalPosition({kRadius * std::cos(a), kRadius * std::sin(a), 0});
        segment.SetTag("Item");
        segment.AddComponent<platform::Collider2D>().size = {0.5f, 0.5f};
        auto& item = segment.AddComponent<SpinnerItem>();
        item.RewardAmount = kAmounts[i];
        item.RewardImage = platform::ui::MakeSprite("prize" + std::to_string(i));
        items.push_back(&item);
      }
      auto& pointer = Make("Pointer", &root);
      pointer.transform().SetPosition({0, kRadius, 0});
      auto& area = pointer.AddComponent<platform::Collider2D>();
      // A trigger reports the segments that pass through it without pushing against them, so the
      // pointer does not slow the wheel.
      area.isTrigger = true;
      area.size = {0.2f, 0.6f};
      pointer.AddComponent<SpinnerPointer>().Spinner = *spinner;
      auto& popup = Make("Popup", &root);
      spinner->RewardPopUpScreen = popup;
      spinner->Coins2xButton = Make("Coins2x", &popup);
      spinner->RewardIcon = Make("Icon", &popup).AddComponent<platform::ui::Image>();
      spinner->rewardAmountText = MakeLabel("Amount", &popup);
    });
    engine.Step();
  }
  bool PopupShown() const { return spinner->RewardPopUpScreen->activeSelf(); }
  // Runs until the prize popup shows; the seconds it took.
  double SpinUntilPrize(double limit = 40) {
    // The limit counts engine time, not real time. Running into it also returns normally, so
    // callers check PopupShown afterwards.
    const double start = engine.time().time;
    while (!PopupShown() && engine.time().time - start < limit) engine.Step();
    return engine.time().time - start;
  }
  // The segment that last came into the pointer while the wheel turned clockwise: the one
  // whose leading edge crossed the pointer's edge most recently.
  int SegmentUnderPointer() const {
    const float turned = spinner->rbody2D->rotation();
    // The angle at which a segment's edge first meets the pointer's: half a segment (0.25) plus
    // half the pointer (0.1) at radius 1.5 gives atan(0.35 / 1.5), about 13.1 degrees.
    const float reach = std::atan((0.25f + 0.1f) / kRadius) * platform::kRadToDeg;
    int best = -1;
    float bestPast = 1e9f;
    for (int i = 0; i < kSegments; ++i) {
      const float at = 90.0f + 45.0f * static_cast<float>(i) + turned;
      // Degrees turned since this segment reached the pointer, brought into 0 to 360; the second
      // fmod is needed because the first keeps a negative sign. With the wheel at -30, segment 0
      // is 43.1 past, while segment 1 is 1.9 short and wraps to 358.1, so segment 0 wins. At -40,
      // segment 1 is 8.1 past and wins.
      const float past = std::fmod(std::fmod(90.0f + reach - at, 360.0f) + 360.0f, 360.0f);
      if (past < bestPast) bestPast = past, best = i;
    }
    return best;
  }
};

TEST_F(GiftSpinnerTest, AFreshInstallHasExactlyOneSpin) {
  BuildSpinner();
  EXPECT_EQ(spinner->SpinsLeft, 1);
  spinner->RotateWheel();
  EXPECT_EQ(prefs().GetInt("Spins", -1), 0);
  // Kept to show that the second call, with no spin left, does not even draw a new torque.
  const float torque = spinner->torqueCalculated;
  EXPECT_GE(torque, -1000);
  EXPECT_LE(torque, -800);
  spinner->RotateWheel();  // nothing left
  EXPECT_EQ(spinner->torqueCalculated, torque);
  EXPECT_EQ(prefs().GetInt("Spins", -1), 0);

  spinner->RootObject->SetActive(false);
  spinner->RootObject->SetActive(true);  // reopening does not give the spin back
  EXPECT_EQ(spinner->SpinsLeft, 0);
}

TEST_F(GiftSpinnerTest, TheWheelStopsAndOffersTheSegmentUnderThePointer) {
  // Fixed seeds make each of the three spins repeatable.
  for (std::uint64_t seed : {1u, 7u, 42u}) {
    SCOPED_TRACE(seed);
    engine.random().Seed(seed);
    // The round before used up the spin, so it is granted again before the new spinner is built.
    prefs().SetInt("Spins", 1);
    // These pointers belong to the spinner destroyed at the end of the round before, and the log
    // still holds its lines, which would satisfy the checks below.
    items.clear();
    log.Clear();
    BuildSpinner();
    spinner->RotateWheel();
    const double took = SpinUntilPrize();
    ASSERT_TRUE(PopupShown());
    EXPECT_GT(took, 2.0);
    EXPECT_EQ(spinner->rbody2D->angularVelocity(), 0.0f);
    // Worked out from the wheel's final angle alone, so it checks the segment that the spinner got
    // from its pointer's collisions.
    const int expected = SegmentUnderPointer();
    EXPECT_EQ(spinner->Item.get(), &items[static_cast<std::size_t>(expected)]->gameObject());
    EXPECT_EQ(spinner->currentReward, kAmounts[expected]);
    EXPECT_EQ(spinner->rewardAmountText->text, std::to_string(kAmounts[expected]));
    EXPECT_EQ(spinner->RewardIcon->sprite, items[static_cast<std::size_t>(expected)]->RewardImage);
    EXPECT_TRUE(spinner->Coins2xButton->activeSelf());
    EXPECT_TRUE(log.Contains("Coins Reward : " + std::to_string(kAmounts[expected]) + " Added"));
    EXPECT_TRUE(log.Contains("Gifting User"));
    EXPECT_TRUE(log.Contains("Pointer collide with : Segment"));
    engine.Destroy(spinner->gameObject());
    engine.Step();
  }
}

TEST_F(GiftSpinnerTest, AWheelThatNeverMovesIsTakenAsStoppedOnceArmed) {
  BuildSpinner(0, 0);
  spinner->RotateWheel();
  RunSeconds(0.45);
  EXPECT_FALSE(PopupShown());
  RunSeconds(0.1);
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(spinner->currentReward, kAmounts[0]);  // segment 0 starts under the pointer
}

TEST_F(GiftSpinnerTest, DoublingOnceThenCollectingPaysTheDoubledPrize) {
  prefs().SetInt("Coins", 50);
  BuildSpinner();
  // Adding the reward directly skips the spin, so the prize is known: 200 doubles to 400, and with
  // the 50 already held the balance ends at 450.
  items[1]->AddReward();
  EXPECT_EQ(spinner->currentReward, 200);
  spinner->Double_Coins();
  EXPECT_EQ(spinner->currentReward, 400);
  EXPECT_EQ(spinner->rewardAmountText->text, "400");
  EXPECT_FALSE(spinner->Coins2xButton->activeSelf());
  EXPECT_TRUE(log.Contains("Coins now 2x : 400"));
  spinner->CollectCoins();
  EXPECT_EQ(prefs().GetInt("Coins", 0), 450);
  EXPECT_FALSE(spinner->RootObject->activeSelf());
}

TEST_F(GiftSpinnerTest, ACompletedVideoDoublesThroughTheRewardDispatch) {
  engine.Build([&] { Make("Ads").AddComponent<AdsManager>().BannerOnStart = false; });
  BuildSpinner();
  auto& mediation = engine.system<platform::ads::AdMediation>();
  mediation.MakeReady(platform::ads::AdKind::RewardedVideo, platform::ads::AdNetwork::AdMob,
                      "Admob_Rewarded_High");
  // The prize has to be set before the video, since the doubling works on the current reward: 200
  // becomes 400.
  items[1]->AddReward();
  spinner->WatchVideo2X();
  EXPECT_EQ(prefs().GetString("Rewarded", ""), "spincoins2x");
  mediation.FinishShow(true);
  engine.Step();
  EXPECT_EQ(spinner->currentReward, 400);
  spinner->CollectCoins();
  EXPECT_EQ(prefs().GetInt("Coins", 0), 500 + 400);  // the dispatch's flat bonus and the prize
}

TEST_F(GiftSpinnerTest, AnItemSegmentLogsNothingButPaysItsAmountInCoins) {
  BuildSpinner();
  items[2]->GiftType = RewardType::Item;
  // The segment is put in place by hand and the stop handled directly, so the result does not
  // depend on where a spin ends.
  spinner->Item = items[2]->gameObject();
  spinner->RewardUserGift();
  EXPECT_FALSE(log.Contains("Coins Reward : "));
  EXPECT_EQ(spinner->rewardAmountText->text, "300");
  spinner->CollectCoins();
  EXPECT_EQ(prefs().GetInt("Coins", 0), 300);
}

TEST_F(GiftSpinnerTest, AStopWithoutAPrizeSegmentLogsAnErrorAndShowsNothing) {
  BuildSpinner();
  // Segment 0 starts at the pointer, so the item is cleared explicitly to get a stop with no
  // prize.
  spinner->Item.reset();
  spinner->RewardUserGift();
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Contains("Failed to Get Script SpinnerItem"));
  EXPECT_FALSE(PopupShown());
}

}  // namespace

namespace {

TEST_F(GiftSpinnerTest, ClosingTheScreenMidSpinStillEndsInThePrize) {
  BuildSpinner();
  spinner->RotateWheel();
  RunSeconds(0.2);  // before the stop detection is armed
  spinner->RootObject->SetActive(false);
  // The screen stays closed for longer than the arming delay, so the delay would have run out in
  // the meantime. The prize has to come after reopening all the same.
  RunSeconds(1);
  spinner->RootObject->SetActive(true);
  SpinUntilPrize();
  EXPECT_TRUE(PopupShown());
  EXPECT_EQ(spinner->currentReward, kAmounts[SegmentUnderPointer()]);
  // Reopening must finish the spin already paid for, not hand out another.
  EXPECT_EQ(spinner->SpinsLeft, 0);
}

}  // namespace
