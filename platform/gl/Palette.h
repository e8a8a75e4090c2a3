// Flat colours for scene geometry, since we ship no textures: a material or texture name, the
// object's tag or its name picks the colour, with keywords for the usual city pieces.
#pragma once

#include <string>
#include <string_view>

#include "platform/ui/Widget.h"

namespace platform::gl {

using ui::Color;

// The colour of a keyword found in `name` (road, building, bus, passenger, grass, water…), or
// nothing.
bool KeywordColor(std::string_view name, Color& out);

// A steady colour for a name without a keyword: the same name always gets the same colour, and
// different buildings get different ones.
Color NameColor(std::string_view name);

// The colour for geometry: the material's name first, then the tag, then the object's name.
Color SurfaceColor(std::string_view material, std::string_view tag, std::string_view objectName);

}  // namespace platform::gl
