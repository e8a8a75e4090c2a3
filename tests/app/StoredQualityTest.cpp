// A run that starts straight into a level draws at the quality the player stored.
#include "app/StoredQuality.h"

#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/quality/QualitySettings.h"

namespace {

// With nothing stored the level stays 0 without a warning, a stored 2 is used as it is, and a
// stored 9 is brought down to 2 with a warning.
TEST(StoredQualityTest, TheStoredLevelOrTheNearestOneIsApplied) {
  struct Case {
    int stored;  // -1: nothing stored
    int applied;
    bool warned;
  };
  for (const Case c : {Case{-1, 0, false}, Case{2, 2, false}, Case{9, 2, true}}) {
    platform::CaptureLog log;
    platform::Engine engine;
    if (c.stored >= 0) engine.prefs().SetInt("Qualitylevel", c.stored);
    // The system must be absent beforehand, so that finding it afterwards shows that
    // ApplyStoredQuality added it.
    ASSERT_EQ(engine.findSystem<platform::QualitySettings>(), nullptr);
    app::ApplyStoredQuality(engine);
    const auto* quality = engine.findSystem<platform::QualitySettings>();
    ASSERT_NE(quality, nullptr);
    EXPECT_EQ(quality->qualityLevel(), c.applied) << "stored " << c.stored;
    EXPECT_EQ(log.Contains("does not exist"), c.warned) << "stored " << c.stored;
  }
}

}  // namespace
