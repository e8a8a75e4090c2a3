// Draws the stand-in ads over the game: banner strips, and the overlay of a playing ad with
// its choices.
#pragma once

#include "platform/core/Engine.h"
#include "platform/gl/UiRenderer.h"

namespace platform::gl {

void PaintAds(UiRenderer& ui, Engine& engine, Vec2 window);

}  // namespace platform::gl
