// The renderer's quality levels: at least three, chosen by index, a bad index answered with the
// nearest level.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/quality/QualitySettings.h"

using namespace platform;

TEST(QualitySettingsTest, LevelsByIndexAndTheNearestForABadOne) {
  CaptureLog log;
  Engine engine;
  auto& quality = engine.system<QualitySettings>();
  ASSERT_GE(quality.levelCount(), 3);
  EXPECT_EQ(quality.qualityLevel(), 0);
  quality.SetQualityLevel(2);
  EXPECT_EQ(quality.current().name, "High");
  EXPECT_GT(quality.current().shadowDistance, quality.levels()[0].shadowDistance);
  quality.SetQualityLevel(7);
  EXPECT_EQ(quality.qualityLevel(), quality.levelCount() - 1);
  quality.SetQualityLevel(-3);
  EXPECT_EQ(quality.qualityLevel(), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}
