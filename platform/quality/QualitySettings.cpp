#include "platform/quality/QualitySettings.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

// Low: 0.6 of the pixels, no shadows, cheap sky. Medium: 0.75, the sun's shadow with one filtered
// tap. High: every pixel, softer shadows further out, the longest view. None multisamples: on
// a software renderer 2x multisampling made a high frame 2.6 times as dear, and full
// resolution without it is still sharper than medium's scaled picture.
QualitySettings::QualitySettings(Engine& /*engine*/)
    : levels_{{"Low", 0.6f, 0, 0, 180, false, 0, 0.35f},
              {"Medium", 0.75f, 40, 0, 220, true, 1024, 0.6f},
              {"High", 1.0f, 80, 0, 400, true, 1280, 1}} {
  Log::Info("Renderer quality levels: Low, Medium, High (the renderer reads the current one)");
}

void QualitySettings::SetQualityLevel(int index) {
  if (index < 0 || index >= levelCount()) {
    int nearest = index < 0 ? 0 : levelCount() - 1;
    Log::Warning("Quality level " + ToText(index) + " does not exist; using " +
                 levels_[static_cast<std::size_t>(nearest)].name);
    index = nearest;
  }
  current_ = index;
}

}  // namespace platform
