// The player's bus as the player sees it: the body painted with the game's body material, the
// destination sign, signal lamps, wheels that roll and steer, and door leaves that slide with
// the door flag. Every part hangs under a "Looks" child of the bus and carries no collider.
#pragma once

#include "platform/core/Engine.h"
#include "platform/render/Material.h"

namespace scenes {

// `body` is the material whose texture the game swaps for mud and soap; it is shared with the
// bus's body and door leaves, so that they get dirty and clean together.
platform::GameObject& DressBus(platform::Scene& scene, platform::GameObject& bus,
                               const platform::MaterialRef& body);

}  // namespace scenes
