// The values of one weather preset and one season that the renderer draws from: sky and fog
// colours, sunlight, and precipitation.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/Widget.h"

namespace platform::weather {

enum class Season { Spring, Summer, Autumn, Winter };
enum class Precipitation { None, Rain, Snow };

struct WeatherPreset {
  std::string name;
  ui::Color skyColor;
  ui::Color fogColor;
  float fogDensity = 0;  // 0 clear to 1 opaque
  ui::Color lightColor;
  float lightIntensity = 1;
  Precipitation precipitation = Precipitation::None;
  float precipitationAmount = 0;  // 0 to 1
  float cloudCover = 0;           // 0 to 1
};

struct SeasonLook {
  Season season = Season::Summer;
  std::string name;
  ui::Color groundTint;
  ui::Color foliageTint;
  float lightScale = 1;  // multiplies the preset's light intensity
  bool rainFallsAsSnow = false;
};

// The nine presets the game draws from, in index order.
std::vector<WeatherPreset> DefaultPresets();
SeasonLook LookOf(Season season);
const char* ToString(Season season);

}  // namespace platform::weather
