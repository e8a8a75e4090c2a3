/*
 * Builds traffic car meshes from a few measurements per shape: a side outline is extruded across
 * the car and turned to face +Z, then cabin, roof, lamps and bumpers are merged onto it. Meshes
 * are made on first request and the same shared ones are handed out afterwards. Wheel places and
 * arches use the same axle position, and the painted lamps and their lit panes the same profile,
 * so these must be changed together.
 */
#include "art/models/CarModel.h"

#include <cmath>
#include <map>

#include "art/Palette.h"

namespace art {

namespace {

using namespace car;
namespace pal = palette;

constexpr float kPi = 3.14159265358979f;
constexpr float kAxle = 1.4f, kWheel = kWheelRadius, kSkirt = 0.16f;

struct Profile {
  float belt;    // top of the painted body
  float roof;    // top of the cabin
  float bonnet;  // where the windscreen starts, from the front
  float boot;    // where the rear window ends, from the back
  float screen;  // how far the windscreen leans back, in metres
};

// A new shape needs a case here, a higher kCarShapes and an entry in CarLightsOf. Without a case
// it gets an all-zero profile.
Profile ProfileOf(CarShape shape) {
  switch (shape) {
    case CarShape::Hatchback:
      return {0.9f, kHeight, 1.15f, 0.25f, 0.6f};
    case CarShape::Saloon:
      return {0.88f, kHeight - 0.03f, 1.2f, 0.85f, 0.65f};
    case CarShape::Van:
      return {1.0f, 1.9f, 0.75f, 0.05f, 0.45f};
  }
  return {};
}

// Adds seven points over the wheel, from the rear foot to the front one. With r = 0.38, 6 cm more
// than the tyre, foot is asin(-0.16 / 0.38), about -25°: the angle runs from 205° over the top to
// -25°, and both ends land at the skirt's height. The skirt must stay within r of the wheel's
// centre height, or asin yields NaN.
void AddArch(std::vector<Vec2>& outline, float axle) {
  const float r = kWheel + 0.06f;
  const float foot = std::asin((kSkirt - kWheel) / r);
  for (int i = 0; i <= 6; ++i) {
    const float a = (kPi - foot) + (2 * foot - kPi) * static_cast<float>(i) / 6;
    outline.push_back({axle + r * std::cos(a), kWheel + r * std::sin(a)});
  }
}

Mesh Body(const Profile& p, Color paint) {
  const float front = kLength / 2, back = -kLength / 2;
  // Counter-clockwise from the lower rear corner, x along the car and y up. The rear arch has to
  // come before the front one, or the outline would cross itself.
  std::vector<Vec2> side{{back, kSkirt}};
  AddArch(side, -kAxle);
  AddArch(side, kAxle);
  side.insert(side.end(), {{front, kSkirt},
                           {front, p.belt - 0.15f},
                           {front - 0.15f, p.belt},
                           {back + 0.1f, p.belt},
                           {back, p.belt - 0.1f}});
  Mesh body = Moved(Extrude(side, kWidth, paint), {}, Quat::Euler(0, -90, 0));
  // The cabin: glass all round under a painted roof.
  const float s0 = front - p.bonnet, s1 = back + p.boot;
  // The hatchback's glass runs from s1 = -2 to s0 = 1.1 at the belt and from -1.75 to 0.5 at the
  // top. It ends 6 cm below the roof height, and the 7 cm roof slab overlaps it by 1 cm, leaving
  // no gap.
  const float top = p.roof - 0.06f;
  Mesh cabin = Extrude({{s1, p.belt}, {s0, p.belt}, {s0 - p.screen, top}, {s1 + 0.25f, top}},
                       kWidth - 0.16f, pal::glass);
  Merge(body, Moved(std::move(cabin), {}, Quat::Euler(0, -90, 0)));
  const float roofLength = (s0 - p.screen) - (s1 + 0.25f);
  Merge(body, Moved(BevelBox({kWidth - 0.14f, 0.07f, roofLength + 0.04f}, 0.03f, paint),
                    {0, p.roof - 0.035f, (s0 - p.screen + s1 + 0.25f) / 2}));
  // Pillars between the side windows.
  const float mid = (s0 - p.screen / 2 + s1) / 2;
  // One box right across the cabin, 1 cm wider than the glass on each side so that its ends stand
  // proud.
  Merge(body,
        Moved(Box({kWidth - 0.14f, top - p.belt, 0.1f}, paint), {0, (top + p.belt) / 2, mid}));
  return body;
}

void AddLamps(Mesh& car, const Profile& p) {
  const float front = kLength / 2 + 0.005f, back = -kLength / 2 - 0.005f;
  for (float x : {-0.6f, 0.6f}) {
    Merge(car, Moved(Box({0.36f, 0.12f, 0.02f}, pal::headlamp), {x, p.belt - 0.2f, front}));
    Merge(car, Moved(Box({0.32f, 0.12f, 0.02f}, pal::brakeLens), {x, p.belt - 0.15f, back}));
  }
  Merge(car,
        Moved(Box({kWidth + 0.02f, 0.16f, 0.1f}, pal::bumper), {0, 0.32f, kLength / 2 - 0.02f}));
  Merge(car,
        Moved(Box({kWidth + 0.02f, 0.16f, 0.1f}, pal::bumper), {0, 0.32f, -kLength / 2 + 0.02f}));
}

// A fan of light on the road from the front bumper, widening and fading ahead.
Mesh Beam() {
  // The art:: is needed: the plain name would find this function itself. Light pairs with along
  // and falloff with across, entry by entry; both end at 0 so that the fan has no hard edge.
  return art::Beam({.along = {0, 2, 6, 12, 20},  // metres ahead of the bumper
                    .light = {0.2f, 0.45f, 0.4f, 0.2f, 0},
                    .across = {-1, 0, 1},
                    .falloff = {0, 1, 0},
                    .halfWidth = 1.0f,
                    .widening = 0.12f,
                    .from = kLength / 2 + 0.1f});
}

CarLights BuildLights(CarShape shape) {
  const Profile p = ProfileOf(shape);
  Mesh head = Beam(), tail;
  const Color lit{0, 0, 0, 1};
  for (float x : {-0.6f, 0.6f}) {
    // Same x and heights as in AddLamps, whose boxes end 1.5 cm beyond the body. At 2 cm the panes
    // clear them by 5 mm, so the two don't flicker. The tail panes are turned half round to face
    // backwards.
    Merge(head, Moved(Pane(0.36f, 0.12f, lit), {x, p.belt - 0.2f, kLength / 2 + 0.02f}));
    Merge(tail, Moved(Pane(0.32f, 0.12f, lit), {x, p.belt - 0.15f, -kLength / 2 - 0.02f},
                      Quat::Euler(0, 180, 0)));
  }
  const std::string name = "car" + std::to_string(static_cast<int>(shape));
  return {Share(std::move(head), name + "_headlights"), Share(std::move(tail), name + "_tail")};
}

Mesh Build(CarShape shape, Color paint) {
  const Profile p = ProfileOf(shape);
  Mesh car = Body(p, paint);
  AddLamps(car, p);
  return car;
}

}  // namespace

platform::MeshRef Car(CarShape shape, int paint) {
  static std::map<std::pair<int, int>, platform::MeshRef> built;
  const int colours = static_cast<int>(std::size(pal::carPaints));
  // The second modulo is for negative paints, whose remainder is negative in C++: with 8 colours,
  // -1 gives -1 + 8 = 7.
  const int p = ((paint % colours) + colours) % colours;
  // The lookup inserts an empty entry for a new pair, which the test below then fills.
  auto& mesh = built[{static_cast<int>(shape), p}];
  if (!mesh)
    mesh = Share(Build(shape, pal::carPaints[static_cast<std::size_t>(p)]),
                 "car" + std::to_string(static_cast<int>(shape)) + "_" + std::to_string(p));
  return mesh;
}

const CarLights& CarLightsOf(CarShape shape) {
  // Indexed by the enum's value, so the entries must keep the order of CarShape.
  static const std::array<CarLights, kCarShapes> lights = {
      BuildLights(CarShape::Hatchback), BuildLights(CarShape::Saloon), BuildLights(CarShape::Van)};
  return lights[static_cast<std::size_t>(shape)];
}

platform::MeshRef CarWheel() {
  static const platform::MeshRef wheel = [] {
    Mesh w = Cylinder(kWheel, 0.22f, 12, pal::tyre);
    // The hub is 1 cm wider than the tyre, so its faces show on both sides.
    Merge(w, Cylinder(0.18f, 0.23f, 8, pal::hub));
    // Bolts on both faces, so that a rolling wheel shows it rolls.
    for (float x : {-0.12f, 0.12f})
      for (int i = 0; i < 4; ++i) {
        const float a = 2 * kPi * static_cast<float>(i) / 4;
        Merge(w, Moved(Box({0.02f, 0.05f, 0.05f}, pal::darkMetal),
                       {x, 0.1f * std::cos(a), 0.1f * std::sin(a)}));
      }
    return Share(std::move(w), "car_wheel");
  }();
  return wheel;
}

std::array<Vec3, 4> CarWheelPlaces() {
  // Puts the tyre's outer face at 0.78 + 0.11 = 0.89, just inside the body's side at 0.9. A centre
  // one radius up rests the tyre on the ground.
  const float x = kWidth / 2 - 0.12f;
  return {{{-x, kWheel, kAxle}, {x, kWheel, kAxle}, {-x, kWheel, -kAxle}, {x, kWheel, -kAxle}}};
}

}  // namespace art
