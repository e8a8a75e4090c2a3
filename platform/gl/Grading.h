// The colour-grading camera effect and the quality level's draw distance, as the renderer
// applies them: grading tints every flat colour of the 3D scene while the main camera carries an
// enabled effect and the quality level allows camera effects.
#pragma once

#include "platform/core/Engine.h"
#include "platform/quality/ColorGrading.h"
#include "platform/ui/Widget.h"

namespace platform::gl {

// The effect that applies this frame, or null.
const ColorGrading* ActiveGrading(const Engine& engine);

ui::Color Grade(ui::Color color, const ColorGrading& grading);
// Before the clamp: for a colour the pixels still blend with others, clamped only when written.
ui::Color GradeUnclamped(ui::Color color, const ColorGrading& grading);

// How far the quality level lets the camera see; `farClip` without a quality setting.
float DrawDistance(const Engine& engine, float farClip);

}  // namespace platform::gl
