// The seeded generator draws the same numbers with any standard library: a seed and a
// recording give the same game on the desktop and on the phone.
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// Drawn by our own range algorithms over the standard's mt19937_64; a library's own
// distributions would give other numbers.
TEST(RandomTest, SameSeedGivesTheSameDrawsEverywhere) {
  platform::Random r(42);
  std::array<int, 8> ints{};
  for (int& v : ints) v = r.Range(0, 100);
  EXPECT_EQ(ints, (std::array<int, 8>{6, 24, 50, 62, 81, 28, 36, 44}));
  std::array<float, 4> floats{};
  for (float& v : floats) v = r.Range(-1.0f, 1.0f);
  EXPECT_EQ(floats,
            (std::array<float, 4>{-0.452251852f, -0.219458282f, -0.975234509f, 0.0474112034f}));
}

TEST(RandomTest, RangesStayInsideAndCoverEvenly) {
  platform::Random r(7);
  std::array<int, 3> counts{};
  for (int i = 0; i < 30000; ++i) {
    const int v = r.Range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 3);
    ++counts[static_cast<std::size_t>(v - 1)];
  }
  for (int c : counts) EXPECT_NEAR(c, 10000, 300);
  for (int i = 0; i < 10000; ++i) {
    const float v = r.Range(2.5f, 3.0f);
    ASSERT_GE(v, 2.5f);
    ASSERT_LE(v, 3.0f);
  }
  EXPECT_EQ(r.Range(5, 5), 5);  // an empty range gives its start
  EXPECT_EQ(r.Range(-3, -1) < -1, true);
  EXPECT_FLOAT_EQ(r.Range(1.0f, 1.0f), 1.0f);
}

}  // namespace
