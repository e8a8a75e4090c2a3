// The sky-and-weather system (a stand-in for the phone package): a list of weather presets and
// a current season. A new preset is reached by blending over `transitionTime`; listeners hear
// of every change. The renderer reads look() each frame.
#pragma once

#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/weather/WeatherPreset.h"

namespace platform::weather {

// What the renderer draws this frame: the blended preset under the season's look.
struct WeatherLook {
  WeatherPreset weather;
  SeasonLook season;
};

class SkyAndWeather : public Component {
 public:
  static inline Handle<SkyAndWeather> instance;

  std::vector<WeatherPreset> presets = DefaultPresets();
  int startPreset = 0;
  Season startSeason = Season::Summer;
  float transitionTime = 1.5f;  // seconds of scaled time to blend to a new preset

  std::vector<std::function<void(int)>> weatherChanged;    // the new preset's index
  std::vector<std::function<void(Season)>> seasonChanged;  // the new season

  // Moves to preset `index` when it differs from the current one. An index outside the list is
  // the caller's error: one error line, and the weather stays.
  void SetWeatherPreset(int index);
  void ChangeSeason(Season season);

  int currentWeatherPreset() const { return current_; }
  Season currentSeason() const { return season_; }
  float transitionProgress() const { return progress_; }  // 1 once the preset is reached
  WeatherLook look() const;

  void Awake() override;
  void Update() override;

 private:
  int current_ = 0;
  int previous_ = 0;
  float progress_ = 1;
  Season season_ = Season::Summer;
};

}  // namespace platform::weather
