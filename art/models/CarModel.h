// Traffic cars of a few shapes and paints, 4.5 m long, 1.8 m wide, about 1.45 m high (the van
// stands taller): painted body with wheel arches, glazed cabin, roof, lamps, bumpers and wheels,
// in one mesh standing on the origin and facing +Z. Every car of a shape and paint shares it.
#pragma once

#include "art/models/MeshBuilder.h"

namespace art {

enum class CarShape { Hatchback, Saloon, Van };
constexpr int kCarShapes = 3;

namespace car {
constexpr float kLength = 4.5f, kWidth = 1.8f, kHeight = 1.45f;
}

// `paint` indexes the palette's car paints (modulo their count).
platform::MeshRef Car(CarShape shape, int paint);

}  // namespace art
