// The renderer's quality levels: a list the renderer reads when it draws (shadow reach, render
// scale, anti-aliasing, effect budget), with the current one chosen by index.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Engine.h"

namespace platform {

struct QualityLevel {
  std::string name;
  float renderScale = 1;     // fraction of the screen's pixels drawn
  float shadowDistance = 0;  // metres; 0 draws no shadows
  int antiAliasing = 0;      // samples
  float drawDistance = 300;  // metres
  bool postEffects = false;  // whether camera effects such as colour grading may run
  int shadowMapSize = 0;     // texels along a side of the sun's depth map
  float particleShare = 1;   // of each emitter's particles, drawn
};

class QualitySettings final : public EngineSystem {
 public:
  explicit QualitySettings(Engine& engine);

  const std::vector<QualityLevel>& levels() const { return levels_; }
  int levelCount() const { return static_cast<int>(levels_.size()); }
  int qualityLevel() const { return current_; }
  const QualityLevel& current() const { return levels_[static_cast<std::size_t>(current_)]; }
  // An index outside the list gives one warning and the nearest level.
  void SetQualityLevel(int index);

 private:
  std::vector<QualityLevel> levels_;
  int current_ = 0;
};

}  // namespace platform
