// The driving HUD's minimap: the city's streets drawn north up at the top left, with the bus's
// arrow and the marker and distance of where the guidance line leads.
#pragma once

#include "platform/core/GameObject.h"
#include "platform/render/LineRenderer.h"
#include "scenes/CityLayout.h"
#include "scenes/HudBuilder.h"

namespace scenes {

void BuildMinimap(HudBuilder& ui, platform::GameObject& hud, const CityLayout& city,
                  platform::GameObject& bus, platform::LineRenderer* guidance);

}  // namespace scenes
