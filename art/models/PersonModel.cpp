/*
 * Makes a fixed set of people from simple solids, the same on every run. BuildOf turns a variant
 * number into sizes and colours; Body, Arm and Leg read that one Build, so the parts of a person
 * match. Make shares the three meshes and works out the joints where the limbs hang, and Person
 * keeps the finished set for the life of the program.
 */
#include "art/models/PersonModel.h"

#include <array>

#include "art/Palette.h"
#include "art/models/Seeded.h"

namespace art {

namespace {

namespace pal = palette;

struct Build {
  float height;
  float width;  // shoulders
  Color skin, hair, top, legs;
  bool skirt, backpack, longHair;
};

Build BuildOf(int variant) {
  // The draws below come from one stream, so adding or moving one changes what later draws give
  // every variant.
  Seeded r(static_cast<std::uint64_t>(variant) * 7919u + 17);
  Build b;
  b.height = 1.55f + 0.05f * static_cast<float>(r.Between(0, 7));
  b.width = 0.42f + 0.04f * r.Value();
  b.skin = pal::skins[r.Pick(std::size(pal::skins))];
  b.hair = pal::hair[r.Pick(std::size(pal::hair))];
  // Taken from the variant rather than drawn, so that neighbouring variants step through the list
  // of tops.
  b.top = pal::tops[static_cast<std::size_t>(variant) % std::size(pal::tops)];
  b.legs = pal::trousers[r.Pick(std::size(pal::trousers))];
  // Variants 1, 4 and 7 of the eight.
  b.skirt = variant % 3 == 1;
  b.longHair = b.skirt || r.Chance(0.25f);
  b.backpack = !b.skirt && r.Chance(0.35f);
  return b;
}

// Heights along the body as shares of the whole.
constexpr float kHip = 0.5f, kShoulder = 0.81f, kNeck = 0.85f;

Mesh Body(const Build& b) {
  const float h = b.height;
  const float hip = h * kHip, shoulder = h * kShoulder;
  // The torso overlaps hip and shoulder height by 2 cm each, so no gap shows at the joins.
  Mesh body = Moved(BevelBox({b.width - 0.08f, shoulder - hip + 0.04f, 0.22f}, 0.05f, b.top),
                    {0, (hip + shoulder) / 2, 0});
  Merge(body, Moved(Box({b.width - 0.12f, 0.12f, 0.2f}, b.legs), {0, hip, 0}));  // the hips
  if (b.skirt)
    Merge(body, Moved(Extrude({{-0.16f, 0}, {0.16f, 0}, {0.24f, -0.32f}, {-0.24f, -0.32f}}, 0.24f,
                              b.legs),
                      {0, hip + 0.05f, 0}));
  Merge(body, Moved(Post(0.05f, 0.08f, 6, b.skin), {0, shoulder, 0}));  // the neck
  const float head = h * 0.12f;
  // The head is 0.12 of the height and starts at the neck line, so its centre lies at 0.91 of the
  // height.
  const Vec3 centre{0, h * kNeck + head / 2, 0};
  Merge(body, Moved(Ball(head * 0.52f, 8, b.skin), centre, {}, {1, 1.1f, 1}));
  Merge(body, Moved(Ball(head * 0.55f, 8, b.hair), centre + Vec3{0, head * 0.12f, -0.015f}, {},
                    {1, 0.75f, 1}));
  if (b.longHair)
    Merge(body, Moved(Box({head * 0.95f, head * 0.9f, 0.08f}, b.hair),
                      centre + Vec3{0, -head * 0.25f, -head * 0.42f}));
  // A nose, so that one can tell which way a person faces.
  Merge(body, Moved(Box({0.03f, 0.04f, 0.04f}, b.skin), centre + Vec3{0, -0.01f, head * 0.52f}));
  // Behind the back, as the person faces +Z; it sinks 1 cm into the torso.
  if (b.backpack)
    Merge(body, Moved(BevelBox({b.width - 0.14f, 0.36f, 0.14f}, 0.03f, pal::darkMetal),
                      {0, shoulder - 0.22f, -0.17f}));
  return body;
}

Mesh Arm(const Build& b) {
  const float length = b.height * 0.36f;
  // Built downwards from the origin, so that a turn about the origin swings it from the shoulder.
  // The sleeve takes the upper 0.8 of the length and the hand the rest.
  Mesh arm = Moved(BevelBox({0.1f, length * 0.8f, 0.1f}, 0.02f, b.top), {0, -length * 0.4f, 0});
  Merge(arm, Moved(Box({0.08f, length * 0.2f, 0.09f}, b.skin), {0, -length * 0.9f, 0}));
  return arm;
}

Mesh Leg(const Build& b) {
  // Hung from the hip joint, the sole ends 2 cm above the ground.
  const float length = b.height * kHip - 0.02f;
  Mesh leg =
      Moved(BevelBox({0.14f, length - 0.08f, 0.15f}, 0.03f, b.legs), {0, -(length - 0.08f) / 2, 0});
  Merge(leg, Moved(Box({0.13f, 0.08f, 0.26f}, pal::signBoard), {0, -length + 0.04f, 0.05f}));
  return leg;
}

PersonModel Make(int variant) {
  const Build b = BuildOf(variant);
  const std::string name = "person" + std::to_string(variant);
  PersonModel p;
  p.height = b.height;
  p.body = Share(Body(b), name + "_body");
  p.arm = Share(Arm(b), name + "_arm");
  p.leg = Share(Leg(b), name + "_leg");
  const float shoulder = b.height * kShoulder - 0.04f, hip = b.height * kHip;
  // Both sides use the same arm and leg mesh, so the joints alone tell left from right.
  p.leftShoulder = {-(b.width / 2), shoulder, 0};
  p.rightShoulder = {b.width / 2, shoulder, 0};
  p.leftHip = {-0.09f, hip, 0};
  p.rightHip = {0.09f, hip, 0};
  return p;
}

}  // namespace

const PersonModel& Person(int index) {
  // All variants are built on the first call, and the references handed out stay valid.
  static const std::array<PersonModel, kPersonVariants> people = [] {
    std::array<PersonModel, kPersonVariants> all;
    for (int i = 0; i < kPersonVariants; ++i) all[static_cast<std::size_t>(i)] = Make(i);
    return all;
  }();
  // The remainder of a negative number is negative in C++: -1 gives -1, then 7 after adding 8; 9
  // gives 1.
  const int i = ((index % kPersonVariants) + kPersonVariants) % kPersonVariants;
  return people[static_cast<std::size_t>(i)];
}

}  // namespace art
