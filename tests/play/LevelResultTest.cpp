// Stars and best times of completed levels: earned by the time left, kept at their best.
#include "play/LevelResult.h"

#include <gtest/gtest.h>

#include "PlayFixture.h"

namespace {

class LevelResultTest : public PlayFixture {};

TEST_F(LevelResultTest, StarsFollowTheShareOfTimeLeft) {
  struct Case {
    float used, limit;
    int stars;
  };
  for (const Case& c : {Case{50, 100, 3}, Case{51, 100, 2}, Case{75, 100, 2}, Case{76, 100, 1},
                        Case{100, 100, 1}, Case{10, 0, 3}})
    EXPECT_EQ(LevelResult::StarsFor(c.used, c.limit), c.stars) << c.used << " of " << c.limit;
}

TEST_F(LevelResultTest, TheBestResultStaysPerModeAndLevel) {
  EXPECT_EQ(LevelResult::Stars(1, 2), 0);
  LevelResult::Record(1, 2, 2, 80);
  LevelResult::Record(1, 2, 1, 95);  // a worse run changes nothing
  EXPECT_EQ(LevelResult::Stars(1, 2), 2);
  EXPECT_FLOAT_EQ(LevelResult::BestTime(1, 2), 80);
  LevelResult::Record(1, 2, 3, 60);
  EXPECT_EQ(LevelResult::Stars(1, 2), 3);
  EXPECT_FLOAT_EQ(LevelResult::BestTime(1, 2), 60);
  EXPECT_EQ(LevelResult::Stars(0, 2), 0);  // the other mode's level is its own
  EXPECT_EQ(LevelResult::Clock(83), "1:23");
  EXPECT_EQ(LevelResult::Clock(5), "0:05");
}

}  // namespace
