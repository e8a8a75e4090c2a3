// What the sky-and-weather values mean for one frame's light: the sun, the ambient light from
// sky and ground, the sky's gradient, fog, and what covers the ground (snow, wet), worked out on
// the CPU so that tests can check it without a window.
#pragma once

#include "platform/core/Math.h"
#include "platform/weather/SkyAndWeather.h"

namespace platform::gl {

struct FrameLook {
  Vec3 sunDirection{0, 1, 0};  // towards the sun (or the moon)
  ui::Color sunColor;          // with its strength
  ui::Color ambientSky, ambientGround;
  ui::Color skyZenith, skyHorizon;  // fog takes the horizon's colour
  float fogNear = 100, fogFar = 400;
  float cloudCover = 0;
  float snow = 0;   // 0..1: how white the up-facing surfaces are
  float wet = 0;    // 0..1: how dark and glossy the up-facing surfaces are
  float night = 0;  // 0 day .. 1 night: lamps and windows glow
  // What the lamps (and a sign its own) shine on what is under them after dark; black by day.
  ui::Color lampLight{0, 0, 0, 1};
  ui::Color foliage;  // multiplies the colour of leaves and grass
  weather::Precipitation precipitation = weather::Precipitation::None;
  float precipitationAmount = 0;
};

// The look of `weather`; a clear summer day without one.
FrameLook LookOf(const weather::WeatherLook& weather);
// The look the scene's sky-and-weather system gives this frame.
FrameLook CurrentLook();

}  // namespace platform::gl
