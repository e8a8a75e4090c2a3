// The parking count shared by bus stops, fuel stations and wash points: every running count
// routine adds its frame's time to the zone's counter, and the zone has parked when the counter
// reaches 100. The level's parking bar shows the counter / 100.
#pragma once

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/Routine.h"

namespace parking {

constexpr float kFull = 100;

// One count routine over the zone's own counter and arrival flag; the zone owns the routine,
// so the references live as long as it runs. While `grows` answers false the count holds.
platform::Routine Count(platform::Engine& engine, float& tempTime, bool& isBusArrived,
                        std::function<void()> onArrival, std::function<bool()> grows = {});

// The level's parking bar, when it has one: empties it, or hides it.
void ResetBar();
void HideBar();

}  // namespace parking
