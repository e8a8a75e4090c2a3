/*
 * Holds the fixed tables of weather and season values. Presets are picked by position in the list,
 * seasons by enumerator, and both are returned by value, so a caller can alter its copy freely.
 */
#include "platform/weather/WeatherPreset.h"

namespace platform::weather {

// The row order is the index that SkyAndWeather takes, so new presets belong at the end; a row
// inserted earlier would shift the meaning of later indices.
std::vector<WeatherPreset> DefaultPresets() {
  using P = Precipitation;
  // Values fill WeatherPreset in its declaration order. The last three are precipitation kind,
  // amount and cloud cover, so "Light rain" has amount 0.3 under 0.85 cloud. Swapping two float
  // fields in the struct would still compile but misread the rows.
  return {
      {"Clear",
       {0.45f, 0.68f, 0.95f},
       {0.80f, 0.86f, 0.95f},
       0.02f,
       {1, 0.96f, 0.88f},
       1.2f,
       P::None,
       0,
       0.05f},
      {"Partly cloudy",
       {0.52f, 0.70f, 0.90f},
       {0.80f, 0.84f, 0.90f},
       0.05f,
       {1, 0.95f, 0.88f},
       1.0f,
       P::None,
       0,
       0.35f},
      {"Overcast",
       {0.60f, 0.63f, 0.68f},
       {0.66f, 0.68f, 0.72f},
       0.12f,
       {0.85f, 0.87f, 0.90f},
       0.7f,
       P::None,
       0,
       0.9f},
      {"Foggy",
       {0.72f, 0.74f, 0.76f},
       {0.78f, 0.79f, 0.80f},
       0.55f,
       {0.80f, 0.82f, 0.85f},
       0.6f,
       P::None,
       0,
       0.8f},
      {"Light rain",
       {0.50f, 0.55f, 0.62f},
       {0.58f, 0.62f, 0.68f},
       0.18f,
       {0.78f, 0.80f, 0.85f},
       0.6f,
       P::Rain,
       0.3f,
       0.85f},
      {"Heavy rain",
       {0.36f, 0.40f, 0.46f},
       {0.45f, 0.48f, 0.54f},
       0.3f,
       {0.65f, 0.68f, 0.74f},
       0.45f,
       P::Rain,
       0.85f,
       1},
      // Street lamps and windows come on under the dark sky.
      {"Night",
       {0.04f, 0.06f, 0.15f},
       {0.10f, 0.12f, 0.22f},
       0.1f,
       {0.55f, 0.62f, 0.85f},
       0.16f,
       P::None,
       0,
       0.15f},
      {"Light snow",
       {0.74f, 0.78f, 0.84f},
       {0.84f, 0.87f, 0.91f},
       0.2f,
       {0.90f, 0.93f, 1},
       0.75f,
       P::Snow,
       0.35f,
       0.8f},
      {"Heavy snow",
       {0.80f, 0.82f, 0.86f},
       {0.90f, 0.91f, 0.93f},
       0.45f,
       {0.88f, 0.90f, 0.96f},
       0.6f,
       P::Snow,
       0.9f,
       1},
  };
}

// Each row gives the name, ground tint, foliage tint, light scale and snow flag. With Winter's
// 0.8, the "Clear" light of 1.2 becomes 0.96.
SeasonLook LookOf(Season season) {
  switch (season) {
    case Season::Spring:
      return {season, "Spring", {0.55f, 0.75f, 0.45f}, {0.55f, 0.85f, 0.45f}, 1.0f, false};
    case Season::Summer:
      return {season, "Summer", {0.60f, 0.72f, 0.38f}, {0.35f, 0.65f, 0.25f}, 1.1f, false};
    case Season::Autumn:
      return {season, "Autumn", {0.62f, 0.55f, 0.38f}, {0.85f, 0.50f, 0.20f}, 0.9f, false};
    case Season::Winter:
      return {season, "Winter", {0.90f, 0.92f, 0.95f}, {0.75f, 0.80f, 0.82f}, 0.8f, true};
  }
  // Reached only by a value outside the enumerators; Summer has its own case, so the call goes one
  // level deep.
  return LookOf(Season::Summer);
}

// Returns string literals, which live for the whole run and must not be freed.
const char* ToString(Season season) {
  switch (season) {
    case Season::Spring:
      return "Spring";
    case Season::Summer:
      return "Summer";
    case Season::Autumn:
      return "Autumn";
    case Season::Winter:
      return "Winter";
  }
  return "Summer";
}

}  // namespace platform::weather
