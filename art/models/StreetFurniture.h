// What stands on the pavements: trees, street lamps, benches, bins and traffic signs. Each is
// made standing on the origin, facing +Z (towards the road, for those that face one). Parts
// that the light or the seasons change (leaves, lamp glass) come apart from the rest.
#pragma once

#include <cstdint>

#include "art/models/MeshBuilder.h"

namespace art {

struct TreeModel {
  Mesh trunk;
  Mesh crown;  // leaves: tinted by the season, unless evergreen
  float height;
  bool evergreen = false;  // a conifer keeps its green all year
};
// 5 to 12 m tall, crown 3 to 5.2 m across (clear of the road from the pavement); round-crowned or a
// conifer, by the seed.
TreeModel Tree(std::uint32_t seed);

struct LampModel {
  Mesh post;   // 7 m pole with its arm reaching out over the road (+Z)
  Mesh light;  // the lamp's glass, lit at night
  Mesh pool;   // the light it throws on the ground, for a material that adds light
  Vec3 head;   // where its light comes from
};
// `toKerb`: from the pole to the pavement's edge (+Z); the pool lies on the pavement up to
// there and on the road, a kerb lower, beyond.
LampModel StreetLamp(float toKerb);

// Light on flat ground round the origin, `radius` across: its alpha falls from `strength` in the
// middle to nothing at the rim (colour black: the material's emission is the light).
Mesh LightPool(float radius, float strength);
// A light pool lying just above the pavement (y = 0) up to the kerb at z = `kerbZ` and just above
// the road, a kerb lower, beyond it.
Mesh KerbsideLight(float radius, float strength, float kerbZ);
// A lamp's light on the wall behind it: half a pool, standing on the ground at the origin and
// facing +Z, `radius` high in the middle.
Mesh WallLight(float radius, float strength);

Mesh Bench();
Mesh Bin();

enum class SignKind { GiveWay, SpeedLimit, BusStop, NoEntry };
// A sign on a 2.5 m pole, its face towards +Z.
Mesh TrafficSign(SignKind kind);

}  // namespace art
