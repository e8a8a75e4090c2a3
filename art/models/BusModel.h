// The player's city bus as separate parts, so that wheels, door leaves and lamps can move or
// light on their own. The bus's frame: origin on the road between the axles, +Z forward, +X
// to the right (the kerb side, where the doors are).
#pragma once

#include <vector>

#include "art/models/MeshBuilder.h"

namespace art {

namespace bus {
constexpr float kLength = 12.0f, kWidth = 2.55f, kHeight = 3.1f;
constexpr float kFrontAxle = 3.0f, kRearAxle = -2.9f;  // wheelbase 5.9 m
constexpr float kFront = kFrontAxle + 2.7f;            // front overhang 2.7 m
constexpr float kFloor = 0.32f;
constexpr float kWheelRadius = 0.5f;
constexpr float kDoorWidth = 1.2f, kDoorHeight = 2.0f;
}  // namespace bus

struct BusWheelPlace {
  Vec3 centre;  // in the bus's frame
  bool steered = false;
  bool twin = false;
};

struct BusDoorLeafPlace {
  Vec3 closed;  // leaf centre when shut
  Vec3 open;    // leaf centre when fully open: out from the side and along it
};

struct BusModel {
  platform::MeshRef body;       // livery, windows, roof, bumpers, mirrors, sign boards
  platform::MeshRef sign;       // the destination's letters, lit
  platform::MeshRef headlamps;  // lit after dark
  // After dark: the light the headlamps throw on the road ahead, and the lit saloon seen
  // through the windows. Light added onto what lies under them (alpha is its strength).
  platform::MeshRef beam, cabinLight;
  platform::MeshRef brakeLights;
  platform::MeshRef indicatorLeft, indicatorRight;
  platform::MeshRef wheel;      // one tyre on its hub, axle along X, centred
  platform::MeshRef twinWheel;  // the rear axle's pair of tyres
  platform::MeshRef doorLeaf;   // one leaf of a double door, centred
  std::vector<BusWheelPlace> wheels;
  std::vector<BusDoorLeafPlace> frontDoor, middleDoor;  // two leaves each
};

// Built once; every bus shares the same meshes.
const BusModel& CityBus();

}  // namespace art
