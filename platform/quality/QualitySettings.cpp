#include "platform/quality/QualitySettings.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform {

// Low: 0.6 of the pixels, no shadows, cheap sky. Medium: 0.7, the sun's shadow near the bus.
// High: 0.85, the shadow further out, the longest view. Medium and high multisample on a GPU;
// the renderer leaves it out on a software one, where 2x made a high frame 2.6 times as dear.
// There, every pixel, a 400 m view and shadows 68 m out held high near 30 frames a second; as
// now, above 60 (a 300 m view cost a seventh more than 250, for a little more haze at the far
// end of a long avenue). Its shadows reach 80 m, as far as before: at 64 m they faded out just
// ahead of the bus, for no saving that could be measured.
// Medium's map of 768 texels looks as its 1024 did and was 7 frames a second faster.
QualitySettings::QualitySettings(Engine& /*engine*/)
    : levels_{{"Low", 0.6f, 0, 0, 180, false, 0, 0.35f},
              {"Medium", 0.7f, 40, 2, 220, true, 768, 0.6f},
              {"High", 0.85f, 80, 4, 250, true, 1024, 1}} {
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
