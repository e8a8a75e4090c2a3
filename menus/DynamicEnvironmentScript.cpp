/*
 * A coroutine waits, then draws a preset and a season independently of each other, logging both.
 */
#include "menus/DynamicEnvironmentScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/weather/SkyAndWeather.h"

using platform::weather::Season;
using platform::weather::SkyAndWeather;

void DynamicEnvironmentScript::ChangeWeather() {
  // Each call starts a coroutine of its own, so two quick calls give two changes.
  StartCoroutine(SetDynamicWeather());
}

platform::Routine DynamicEnvironmentScript::SetDynamicWeather() {
  co_await platform::WaitForSeconds(3);
  const int w = engine().random().Range(0, 9);
  if (SkyAndWeather::instance) SkyAndWeather::instance->SetWeatherPreset(w);
  platform::Log::Info("Weather now  : " + platform::ToText(w));
  // Indexes the four seasons below, so s must stay within 0 to 3; resize the table and this bound
  // together.
  const int s = engine().random().Range(0, 4);
  platform::Log::Info("season : " + platform::ToText(s));
  static constexpr Season kSeasons[] = {Season::Autumn, Season::Summer, Season::Winter,
                                        Season::Spring};
  if (SkyAndWeather::instance) SkyAndWeather::instance->ChangeSeason(kSeasons[s]);
}
