/*
 * Reads the saved quality level on each call and sets it on the engine's quality system, keeping
 * no copy.
 */
#include "app/StoredQuality.h"

#include "platform/core/Engine.h"
#include "platform/quality/QualitySettings.h"
#include "state/GameConfiguration.h"

namespace app {

void ApplyStoredQuality(platform::Engine& engine) {
  engine.system<platform::QualitySettings>().SetQualityLevel(
      GameConfiguration::GetIntegerKeyValue(GameConfiguration::QualitylevelKey));
}

}  // namespace app
