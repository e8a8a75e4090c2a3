#include "platform/gl/FrameLook.h"

#include <algorithm>
#include <cmath>

namespace platform::gl {
namespace {

using weather::Precipitation;

ui::Color Mix(ui::Color a, ui::Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, 1};
}

ui::Color Scale(ui::Color c, float k) {
  return {c.r * k, c.g * k, c.b * k, 1};
}

ui::Color Ratio(ui::Color a, ui::Color b) {
  auto r = [](float x, float y) { return y > 0.01f ? std::min(x / y, 3.0f) : 1.0f; };
  return {r(a.r, b.r), r(a.g, b.g), r(a.b, b.b), 1};
}

// Hemisphere light: a pale blue from above and a warm grey from below, dimmed with the day.
constexpr ui::Color kAmbientSky{0.75f, 0.85f, 1.0f, 1};
constexpr ui::Color kAmbientGround{0.54f, 0.50f, 0.44f, 1};
constexpr ui::Color kSnowHorizon{0.92f, 0.94f, 0.97f, 1};
// The warm white of the street lamps, as strong as it falls on what stands right under one.
constexpr ui::Color kLampLight{0.95f, 0.78f, 0.55f, 1};

}  // namespace

FrameLook LookOf(const weather::WeatherLook& look) {
  const weather::WeatherPreset& w = look.weather;
  FrameLook f;
  const float light = std::max(w.lightIntensity, 0.0f);
  f.night = std::clamp((0.42f - light) / 0.27f, 0.0f, 1.0f);
  f.lampLight = Scale(kLampLight, f.night);
  // The sun stands about 45 degrees up; the moon lower.
  const float elevation = (45 - 20 * f.night) * kDegToRad;
  // From behind and to the right of a bus driving north, so the chase view sees its lit side.
  const float azimuth = 120 * kDegToRad;
  f.sunDirection = Vec3{std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                        std::cos(elevation) * std::cos(azimuth)}
                       .Normalized();
  // Clouds veil the sun and lift the share of light that comes from the whole sky.
  const float veil = 1 - 0.55f * std::clamp(w.cloudCover, 0.0f, 1.0f);
  f.sunColor = Scale(w.lightColor, std::min(light, 1.4f) * veil * 0.6f);
  const float ambient =
      (0.3f + 0.22f * std::min(light, 1.2f) * (0.7f + 0.3f * w.cloudCover)) * (1 - 0.4f * f.night);
  f.ambientSky = Scale(Mix(kAmbientSky, w.skyColor, 0.35f), ambient);
  f.ambientGround = Scale(kAmbientGround, ambient * 0.9f);
  f.skyZenith = w.skyColor;
  f.skyHorizon = w.fogColor;
  f.fogFar = 420 * std::exp(-3.2f * std::clamp(w.fogDensity, 0.0f, 1.0f));
  f.fogNear = f.fogFar * 0.25f;
  f.cloudCover = std::clamp(w.cloudCover, 0.0f, 1.0f);
  f.precipitation = w.precipitation;
  f.precipitationAmount = std::clamp(w.precipitationAmount, 0.0f, 1.0f);
  // Amounts fade to nothing between two kinds of weather, and the cover fades with them.
  const float falling = std::min(1.0f, f.precipitationAmount * 8);
  if (w.precipitation == Precipitation::Rain)
    f.wet = std::min(1.0f, 0.35f + f.precipitationAmount) * falling;
  float snow = w.precipitation == Precipitation::Snow
                   ? std::min(1.0f, 0.45f + f.precipitationAmount) * falling
                   : 0;
  if (look.season.season == weather::Season::Winter) snow = std::max(snow, 0.8f);
  f.snow = snow;
  if (snow > 0) f.skyHorizon = Mix(f.skyHorizon, kSnowHorizon, 0.3f * snow);
  f.foliage = Ratio(look.season.foliageTint, weather::LookOf(weather::Season::Summer).foliageTint);
  return f;
}

FrameLook CurrentLook() {
  const weather::SkyAndWeather* system = weather::SkyAndWeather::instance.get();
  if (system && system->isActiveAndEnabled()) return LookOf(system->look());
  static const FrameLook clear = [] {
    weather::WeatherLook summer;
    summer.weather = weather::DefaultPresets().front();
    summer.season = weather::LookOf(weather::Season::Summer);
    summer.weather.lightIntensity *= summer.season.lightScale;
    return LookOf(summer);
  }();
  return clear;
}

}  // namespace platform::gl
