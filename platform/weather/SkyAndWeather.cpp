/*
 * Keeps a current and a previous preset index plus a progress from 0 to 1 between them.
 * SetWeatherPreset restarts the progress, Update advances it with engine time, and look() computes
 * the blend afresh on each call without changing stored state. The season is applied on top of the
 * blended weather and switches at once.
 */
#include "platform/weather/SkyAndWeather.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"

namespace platform::weather {

namespace {

float Mix(float a, float b, float t) {
  return a + (b - a) * t;
}

ui::Color Mix(ui::Color a, ui::Color b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

WeatherPreset Mix(const WeatherPreset& a, const WeatherPreset& b, float t) {
  // The copy supplies the name, which can't be blended, from the nearer preset.
  WeatherPreset m = t < 0.5f ? a : b;
  m.skyColor = Mix(a.skyColor, b.skyColor, t);
  m.fogColor = Mix(a.fogColor, b.fogColor, t);
  m.fogDensity = Mix(a.fogDensity, b.fogDensity, t);
  m.lightColor = Mix(a.lightColor, b.lightColor, t);
  m.lightIntensity = Mix(a.lightIntensity, b.lightIntensity, t);
  m.cloudCover = Mix(a.cloudCover, b.cloudCover, t);
  // Precipitation fades out of the old kind before the new kind starts.
  m.precipitation = t < 0.5f ? a.precipitation : b.precipitation;
  // Rain of 0.8 is down to 0.4 at t = 0.25 and to 0 at t = 0.5, so the kind changes while nothing
  // falls.
  m.precipitationAmount =
      t < 0.5f ? a.precipitationAmount * (1 - 2 * t) : b.precipitationAmount * (2 * t - 1);
  return m;
}

}  // namespace

void SkyAndWeather::Awake() {
  instance = this;
  Log::Info("Sky-and-weather stand-in: " + ToText(static_cast<int>(presets.size())) +
            " presets, four seasons, drawn by the renderer from their values");
  // Setting both indices alike leaves no blend to run at the start; an index outside the list
  // keeps the present ones.
  if (startPreset >= 0 && startPreset < static_cast<int>(presets.size()))
    current_ = previous_ = startPreset;
  season_ = startSeason;
}

void SkyAndWeather::SetWeatherPreset(int index) {
  if (index < 0 || index >= static_cast<int>(presets.size())) {
    Log::Error("Sky and weather: no weather preset " + ToText(index) + " (there are " +
               ToText(static_cast<int>(presets.size())) + ")");
    return;
  }
  if (index == current_) return;
  previous_ = current_;
  current_ = index;
  // With no transition time the progress starts complete, so Update returns before its division.
  progress_ = transitionTime > 0 ? 0 : 1;
  // Runs after the state has changed, so a listener that asks for the current preset gets the new
  // one.
  for (auto listener : weatherChanged) listener(index);
}

// Unlike SetWeatherPreset, this notifies listeners even when the season is unchanged.
void SkyAndWeather::ChangeSeason(Season season) {
  season_ = season;
  for (auto listener : seasonChanged) listener(season);
}

void SkyAndWeather::Update() {
  if (progress_ >= 1) return;
  progress_ += engine().time().deltaTime / transitionTime;
  if (progress_ > 1) progress_ = 1;
}

WeatherLook SkyAndWeather::look() const {
  WeatherLook out;
  if (presets.empty()) return out;
  out.weather = Mix(presets[static_cast<std::size_t>(previous_)],
                    presets[static_cast<std::size_t>(current_)], progress_);
  out.season = LookOf(season_);
  out.weather.lightIntensity *= out.season.lightScale;
  // Changes only the returned look; the preset itself still says Rain when the season turns.
  if (out.season.rainFallsAsSnow && out.weather.precipitation == Precipitation::Rain)
    out.weather.precipitation = Precipitation::Snow;
  return out;
}

}  // namespace platform::weather
