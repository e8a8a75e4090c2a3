// People at the stops: a body (torso, head, hair, clothes) standing on the origin and facing +Z,
// with arms and legs as separate parts hanging from their joints so that they can swing. A
// handful of variants differ in height (1.55 to 1.90 m), build, skin, hair and clothes; every
// person of a variant shares its meshes.
#pragma once

#include "art/models/MeshBuilder.h"

namespace art {

struct PersonModel {
  platform::MeshRef body;
  platform::MeshRef arm;  // hangs down from its shoulder joint at the origin
  platform::MeshRef leg;  // hangs down from its hip joint at the origin
  Vec3 leftShoulder, rightShoulder, leftHip, rightHip;
  float height = 1.75f;
};

constexpr int kPersonVariants = 8;
// The variant `index` modulo kPersonVariants, built once.
const PersonModel& Person(int index);

}  // namespace art
