// Gives a level a random weather preset and season, three seconds after a scene event asks.
#pragma once

#include "platform/core/Component.h"

class DynamicEnvironmentScript : public platform::Component {
 public:
  // Starts one weather change and returns at once.
  void ChangeWeather();

 private:
  platform::Routine SetDynamicWeather();
};
