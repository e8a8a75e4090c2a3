// Typing the objective: pace, empty text, two messages at once, the pause, and characters that
// take more than one byte.
#include "play/TextTyper.h"

#include "PlayFixture.h"

namespace {

class TextTyperTest : public PlayFixture {
 protected:
  TextTyper* typer = nullptr;
  platform::ui::Label* text = nullptr;

  // The typer gets its TextObj only after AddComponent, so it must not become active until the
  // Build callback has returned; the authored text is there to show that activation wipes it.
  void SetUp() override {
    engine.Build([&] {
      text = &MakeLabel("Objective");
      text->text = "authored";
      typer = &Make("Typer").AddComponent<TextTyper>();
      typer->TextObj = *text;
      typer->typingDelay = 0.05f;
    });
  }
};

TEST_F(TextTyperTest, EmptiesItsWidgetWhenItBecomesActive) {
  EXPECT_EQ(text->text, "");
}

TEST_F(TextTyperTest, TypesOneCharacterPerDelay) {
  typer->ResetText("ab");
  EXPECT_EQ(text->text, "a");
  // Two frames make 0.033 s, short of the 0.05 s delay; the third reaches it.
  engine.RunFrames(2);
  EXPECT_EQ(text->text, "a");
  engine.RunFrames(1);  // 0.05 s
  EXPECT_EQ(text->text, "ab");
  engine.RunFrames(10);
  EXPECT_EQ(text->text, "ab");
  EXPECT_EQ(typer->message, "ab");
}

TEST_F(TextTyperTest, EmptyMessageLeavesTheWidgetEmpty) {
  text->text = "old";
  typer->ResetText("");
  engine.RunFrames(5);
  EXPECT_EQ(text->text, "");
}

// Counting frames from the first call, "abc" types at 0, 3 and 6. "xyz" starts at 1, wipes the "a"
// and types at 1, 4 and 7. The first message is not cancelled, so the widget ends as "xbycz".
TEST_F(TextTyperTest, SecondMessageEmptiesTheWidgetAndBothInterleave) {
  typer->ResetText("abc");
  engine.Step();
  typer->ResetText("xyz");
  EXPECT_EQ(text->text, "x");
  engine.RunFrames(2);  // the first message's second character lands at 0.05 s
  EXPECT_EQ(text->text, "xb");
  engine.Step();
  EXPECT_EQ(text->text, "xby");
  engine.RunFrames(10);
  EXPECT_EQ(text->text, "xbycz");
}

TEST_F(TextTyperTest, StandsStillWhileTimeIsStopped) {
  typer->ResetText("abc");
  engine.time().timeScale = 0;
  engine.RunFrames(120);
  EXPECT_EQ(text->text, "a");
  engine.time().timeScale = 1;
  // 12 frames are 0.2 s, and the two characters left need 0.1 s.
  engine.RunFrames(12);
  EXPECT_EQ(text->text, "abc");
}

TEST_F(TextTyperTest, TypesWholeCharactersOfMultiByteText) {
  typer->typingDelay = 0;
  const std::string message =
      "Stra\xC3\x9F"
      "e \xE2\x9C\x93 \xF0\x9F\x9A\x8C";  // Straße ✓ 🚌
  typer->ResetText(message);
  std::string last = text->text;
  // The message has 10 characters in 16 bytes, so 20 frames are enough at one character a frame.
  for (int frame = 0; frame < 20; ++frame) {
    // Every prefix shown is a whole-character prefix of the message.
    ASSERT_EQ(message.compare(0, last.size(), last), 0);
    // A text cut after the 0xC3 of ß ends on a lead byte and fails; the full ß ends on 0x9F, and
    // 0x9F & 0xC0 is 0x80.
    const auto lead = last.empty() ? 0 : static_cast<unsigned char>(last.back());
    ASSERT_TRUE(lead < 0x80 || (lead & 0xC0) == 0x80) << "ends inside a character";
    engine.Step();
    last = text->text;
  }
  EXPECT_EQ(text->text, message);
}

}  // namespace
