/*
 * Decides whether the main camera's colour grading applies, and works it out on the CPU: contrast,
 * then saturation, then temperature, each on the result of the one before.
 */
#include "platform/gl/Grading.h"

#include <algorithm>

#include "platform/quality/QualitySettings.h"
#include "platform/render/Camera.h"

namespace platform::gl {

const ColorGrading* ActiveGrading(const Engine& engine) {
  const Camera* camera = Camera::Main(engine);
  const auto* grading = camera ? camera->gameObject().GetComponent<ColorGrading>() : nullptr;
  if (!grading || !grading->isActiveAndEnabled()) return nullptr;
  const auto* quality = engine.findSystem<QualitySettings>();
  // Without quality settings the effect counts as allowed.
  return !quality || quality->current().postEffects ? grading : nullptr;
}

ui::Color GradeUnclamped(ui::Color c, const ColorGrading& g) {
  // Contrast pivots on mid grey: at 1.5, 0.7 becomes 0.8 and 0.5 stays.
  auto contrast = [&](float v) { return (v - 0.5f) * g.contrast + 0.5f; };
  const float r = contrast(c.r), gr = contrast(c.g), b = contrast(c.b);
  // The weights add up to 1, so a grey keeps its value at whatever saturation.
  const float luma = 0.3f * r + 0.59f * gr + 0.11f * b;
  auto saturate = [&](float v) { return luma + (v - luma) * g.saturation; };
  return {saturate(r) + g.temperature * 0.2f, saturate(gr), saturate(b) - g.temperature * 0.2f,
          c.a};
}

ui::Color Grade(ui::Color c, const ColorGrading& g) {
  const ui::Color u = GradeUnclamped(c, g);
  return {std::clamp(u.r, 0.0f, 1.0f), std::clamp(u.g, 0.0f, 1.0f), std::clamp(u.b, 0.0f, 1.0f),
          c.a};
}

float DrawDistance(const Engine& engine, float farClip) {
  const auto* quality = engine.findSystem<QualitySettings>();
  // The quality level can only shorten the camera's own far clip.
  return quality ? std::min(farClip, quality->current().drawDistance) : farClip;
}

}  // namespace platform::gl
