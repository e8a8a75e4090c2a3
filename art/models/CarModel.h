// Traffic cars of a few shapes and paints, 4.5 m long, 1.8 m wide, about 1.45 m high (the van
// stands taller): painted body with wheel arches, glazed cabin, roof, lamps and bumpers in one
// mesh standing (on its wheels) on the origin and facing +Z; every car of a shape and paint shares
// it. The wheels are apart, so that they can roll.
#pragma once

#include <array>

#include "art/models/MeshBuilder.h"

namespace art {

enum class CarShape { Hatchback, Saloon, Van };
constexpr int kCarShapes = 3;

namespace car {
constexpr float kLength = 4.5f, kWidth = 1.8f, kHeight = 1.45f;
constexpr float kWheelRadius = 0.32f;
}  // namespace car

// `paint` indexes the palette's car paints (modulo their count).
platform::MeshRef Car(CarShape shape, int paint);
// A tyre with its hub and bolts, centred on its axle (along X); every car's wheel.
platform::MeshRef CarWheel();
// A car's lights after dark, light added onto what lies beneath (alpha is its strength): the
// headlamps' glass and the fan of light they throw on the road ahead; the tail lamps' glass.
struct CarLights {
  platform::MeshRef head, tail;
};
const CarLights& CarLightsOf(CarShape shape);
// Where the wheels' middles sit in the car's frame: front left, front right, rear left, rear right.
std::array<Vec3, 4> CarWheelPlaces();

}  // namespace art
