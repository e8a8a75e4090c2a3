// Words as geometry: capitals, digits and a few signs drawn from strokes on a 5 × 7 grid, for
// stop names, the bus's destination sign and station boards. No texture is needed to read them.
#pragma once

#include <string>

#include "art/models/MeshBuilder.h"

namespace art {

// `text` in one line, `height` metres tall, centred on the origin, flat and read from +Z: lay
// it a hair in front of its board. Lower case is drawn as capitals; characters without a glyph
// leave a space.
Mesh Lettering(const std::string& text, float height, Color color);
// Width of that line in metres.
float LetteringWidth(const std::string& text, float height);

}  // namespace art
