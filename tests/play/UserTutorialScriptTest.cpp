// The first-play tutorial: one step at a time, the last step held for one extra call, then done
// for good under "FirstTime".
#include "play/UserTutorialScript.h"

#include "PlayFixture.h"

namespace {

class UserTutorialScriptTest : public PlayFixture {
 protected:
  UserTutorialScript* tutorial = nullptr;
  std::vector<platform::GameObject*> steps;

  // Not a SetUp, because the second test has to store "FirstTime" before the tutorial exists. The
  // steps start hidden, so a step seen after the first frame was shown by the tutorial.
  void Build() {
    engine.Build([&] {
      for (int i = 0; i < 3; ++i) {
        steps.push_back(&Make("Step" + std::to_string(i)));
        steps.back()->SetActive(false);
      }
      tutorial = &Make("Tutorial").AddComponent<UserTutorialScript>();
      for (auto* step : steps) tutorial->ObjectsArray.push_back(*step);
    });
    engine.Step();
  }
  // Joins the indexes of the active steps: "02" would mean two at once and "" none, so one
  // comparison also proves that no other step is showing.
  std::string Shown() const {
    std::string shown;
    for (std::size_t i = 0; i < steps.size(); ++i)
      if (steps[i]->activeSelf()) shown += std::to_string(i);
    return shown;
  }
};

TEST_F(UserTutorialScriptTest, WalksTheStepsThenEndsForGood) {
  Build();
  struct Call {
    const char* shown;
    int firstTime;
  };
  // Call 3 still shows step 2, call 4 hides it and stores "FirstTime", and call 5 changes nothing
  // and logs no count.
  const Call afterCall[] = {{"1", 0}, {"2", 0}, {"2", 0}, {"", 1}, {"", 1}};
  EXPECT_EQ(Shown(), "0");
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE("call " + std::to_string(i + 1));
    tutorial->GuideUser();
    EXPECT_EQ(Shown(), afterCall[i].shown);
    EXPECT_EQ(prefs().GetInt("FirstTime"), afterCall[i].firstTime);
  }
  EXPECT_TRUE(log.Contains("tutorial count :4"));
  EXPECT_FALSE(log.Contains("tutorial count :5"));
}

TEST_F(UserTutorialScriptTest, DoneTutorialShowsNothingAndIgnoresCalls) {
  prefs().SetInt("FirstTime", 1);
  Build();
  tutorial->GuideUser();
  EXPECT_EQ(Shown(), "");
  EXPECT_FALSE(log.Contains("tutorial count"));
}

}  // namespace
