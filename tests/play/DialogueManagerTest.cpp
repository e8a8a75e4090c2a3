// The dialogue panel: open for its stay time, closed by time or the close button, the info
// button back 2 s after every close, and the last line replayed.
#include "play/DialogueManager.h"

#include "PlayFixture.h"
#include "platform/animation/Animator.h"
#include "platform/ui/Button.h"

namespace {

// Wires a DialogueManager to a panel, a text line and its two buttons, with a stay of 3 s, and
// then moves the engine's clock to just before and just after each deadline. The panel's state is
// read in two ways: its active flag, and the animator's "Open" flag, which drops on closing while
// the object stays active.
class DialogueManagerTest : public PlayFixture {
 protected:
  DialogueManager* dialogue = nullptr;
  platform::Animator* panel = nullptr;
  platform::ui::Button* info = nullptr;
  platform::ui::Button* close = nullptr;
  platform::ui::Label* line = nullptr;

  void SetUp() override {
    engine.Build([&] {
      platform::GameObject& panelObject = Make("DialoguePanel");
      panel = &panelObject.AddComponent<platform::Animator>();
      line = &Make("Line", &panelObject).AddComponent<platform::ui::Label>();
      close = &Make("Close", &panelObject).AddComponent<platform::ui::Button>();
      info = &Make("Info").AddComponent<platform::ui::Button>();
      dialogue = &Make("Dialogue").AddComponent<DialogueManager>();
      dialogue->DialoguePanel = panelObject;
      dialogue->dialogueTxt = *line;
      dialogue->InfoBtn = *info;
      dialogue->closeBtn = *close;
      dialogue->StayDuration = 3;
    });
  }
  bool Open() const { return panel->GetBool("Open"); }
  bool InfoShown() const { return info->gameObject().activeSelf(); }
};

TEST_F(DialogueManagerTest, StartsHiddenOpensForItsStayAndOffersInfoTwoSecondsAfter) {
  EXPECT_FALSE(panel->gameObject().activeSelf());
  dialogue->ShowDialogue("Welcome aboard");
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(line->text, "Welcome aboard");
  EXPECT_TRUE(Open());
  EXPECT_FALSE(InfoShown());
  // The stay ends at 3 s, between the checks at 2.9 s and 3.1 s. The info button is then due at
  // about 5 s, between the checks at 4.9 s and 5.2 s.
  RunSeconds(2.9);
  EXPECT_TRUE(Open());
  RunSeconds(0.2);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(panel->gameObject().activeSelf());  // only the animation closes it
  RunSeconds(1.8);
  EXPECT_FALSE(InfoShown());
  RunSeconds(0.3);
  EXPECT_TRUE(InfoShown());

  ASSERT_TRUE(platform::ui::Tap(engine, "Info"));  // replays the last line
  EXPECT_TRUE(Open());
  EXPECT_EQ(line->text, "Welcome aboard");
}

TEST_F(DialogueManagerTest, SecondLineReplacesTheFirstAndRestartsTheStay) {
  dialogue->ShowDialogue("first");
  RunSeconds(2);
  dialogue->ShowDialogue("second");
  EXPECT_EQ(line->text, "second");
  // This reaches 4 s, past the 3 s at which the first line would have closed the panel. The second
  // line's own stay ends at 5 s, just before the last check at 5.1 s.
  RunSeconds(2);
  EXPECT_TRUE(Open());
  RunSeconds(1.1);
  EXPECT_FALSE(Open());
}

TEST_F(DialogueManagerTest, EmptyLineStillOpensThePanel) {
  dialogue->ShowDialogue("");
  EXPECT_TRUE(panel->gameObject().activeSelf());
  EXPECT_EQ(line->text, "");
  EXPECT_TRUE(Open());
}

TEST_F(DialogueManagerTest, CloseButtonClosesAtOnceAndItsInfoCallOutlivesAReopen) {
  dialogue->ShowDialogue("line");
  RunSeconds(0.5);
  ASSERT_TRUE(platform::ui::Tap(engine, "DialoguePanel/Close"));
  EXPECT_FALSE(Open());
  // The close at 0.5 s makes the info button due at 2.5 s. The panel reopens at 1.5 s and hides
  // the button, and the check at 2.6 s finds both showing, since the new stay lasts until 4.5 s.
  RunSeconds(1);
  dialogue->ShowDialoguePanel();
  EXPECT_FALSE(InfoShown());
  RunSeconds(1.1);
  EXPECT_TRUE(Open());
  EXPECT_TRUE(InfoShown());  // the pending call from the close is not cancelled
}

TEST_F(DialogueManagerTest, ZeroStayClosesOneFrameLater) {
  dialogue->StayDuration = 0;
  dialogue->ShowDialogue("blink");
  EXPECT_TRUE(Open());
  // Even with no stay the closing waits for the next frame, so the panel is still open when
  // ShowDialogue returns.
  engine.Step();
  EXPECT_FALSE(Open());
}

}  // namespace
