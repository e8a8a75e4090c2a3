/*
 * A sine of the accumulated time sets the camera's bearing around the target, and the whole pose
 * is rebuilt from it each frame, so a target that moves is followed.
 */
#include "menus/BackdropCamera.h"

#include <cmath>
#include <numbers>

#include "platform/core/Engine.h"

void BackdropCamera::Update() {
  // Unscaled, so a paused time scale never freezes the menu.
  time_ += engine().time().unscaledDeltaTime;
  Place();
}

void BackdropCamera::Place() {
  if (!target) return;
  const platform::Vec3 centre = target->transform().position() + platform::Vec3{0, 1.5f, 0};
  // With the defaults, 10 s is a quarter period: the sine is 1 and the bearing 202 + 16 = 218
  // degrees.
  const double phase = 2 * std::numbers::pi * time_ / period;
  const float a = (angle + swing * static_cast<float>(std::sin(phase))) * platform::kDegToRad;
  const platform::Vec3 eye =
      centre + platform::Vec3{std::sin(a) * radius, height, std::cos(a) * radius};
  const platform::Vec3 toward = (centre - eye).Normalized();
  const platform::Vec3 left = platform::Vec3{-toward.z, 0, toward.x}.Normalized();
  transform().SetPosition(eye);
  transform().SetRotation(platform::Quat::LookRotation((centre + left * aside - eye).Normalized()));
}
