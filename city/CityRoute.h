// The selected level's route as a driver reads it off the map: the places to serve, in order,
// and what each one asks of the bus. Sits on the level's root object.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

enum class LegKind { Stop, Terminal, FuelStation, FuelParking, WashPoint };

struct RouteLeg {
  LegKind kind = LegKind::Stop;
  platform::Handle<platform::GameObject> place;
};

class CityRoute : public platform::Component {
 public:
  std::vector<RouteLeg> legs;
};
