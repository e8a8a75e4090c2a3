#include "art/models/BusModel.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/models/Lettering.h"

namespace art {

namespace {

using namespace bus;
namespace pal = palette;

constexpr float kRear = kFront - kLength;
constexpr float kMid = (kFront + kRear) / 2;
constexpr float kHalf = kWidth / 2;
constexpr float kSkirt = 0.25f;  // underside of the body
constexpr float kSill = 1.2f;    // where the windows start
constexpr float kEaves = 2.62f;  // where the windows end and the roof begins
constexpr float kArch = 0.58f;   // wheel arch radius
constexpr float kFrontDoorAt = 4.45f, kMiddleDoorAt = 0.15f;
constexpr float kPi = 3.14159265358979f;

void Add(Mesh& model, Mesh part, Vec3 at) {
  Merge(model, Moved(std::move(part), at));
}

// Both sides at once: a part at +x and its mirror image at -x.
void AddPair(Mesh& model, const Mesh& part, Vec3 at) {
  Add(model, part, at);
  Merge(model, Moved(part, {-at.x, at.y, at.z}, {}, {-1, 1, 1}));
}

// A share `towardsWhite` of the way to white, then as bright as an 8-bit vertex colour goes
// without clipping a channel: clipping the red and green alike turned the yellow olive.
Color Brightest(Color c, float towardsWhite) {
  auto lift = [=](float v) { return v + (1 - v) * towardsWhite; };
  const float r = lift(c.r), g = lift(c.g), b = lift(c.b);
  const float gain = 1 / std::max({r, g, b});
  return {r * gain, g * gain, b * gain, c.a};
}

// The arch over a wheel, cut into the side profile from below.
void AddArch(std::vector<Vec2>& outline, float axle) {
  const float foot = std::asin((kSkirt - kWheelRadius) / kArch);  // below the centre
  const float from = kPi - foot, to = foot;                       // over the top, rearmost first
  for (int i = 0; i <= 8; ++i) {
    const float a = from + (to - from) * static_cast<float>(i) / 8;
    outline.push_back({axle + kArch * std::cos(a), kWheelRadius + kArch * std::sin(a)});
  }
}

// The painted lower body up to the window sill, with its wheel arches.
Mesh LowerBody() {
  std::vector<Vec2> side{{kRear, kSkirt}};  // (along the bus, height), counter-clockwise
  AddArch(side, kRearAxle);
  AddArch(side, kFrontAxle);
  side.insert(side.end(), {{kFront, kSkirt}, {kFront, kSill}, {kRear, kSill}});
  // The outline's x runs along the bus, its depth across it.
  return Moved(Extrude(side, kWidth, pal::busLivery), {}, Quat::Euler(0, -90, 0));
}

// Dark glass all round, a little inside the paint, with pillars standing proud of it.
Mesh WindowBand() {
  Mesh band = Moved(Box({kWidth - 0.04f, kEaves - kSill, kLength - 0.04f}, pal::busWindowBand),
                    {0, (kSill + kEaves) / 2, kMid});
  const Mesh pillar = Box({0.03f, kEaves - kSill, 0.14f}, pal::busLivery);
  const float x = kHalf - 0.005f;
  for (float z = kRear + 0.3f; z < kFront - 0.2f; z += 1.45f) {
    const bool atDoor = std::fabs(z - kFrontDoorAt) < 0.75f || std::fabs(z - kMiddleDoorAt) < 0.75f;
    Add(band, pillar, {-x, (kSill + kEaves) / 2, z});
    if (!atDoor) Add(band, pillar, {x, (kSill + kEaves) / 2, z});
  }
  return band;
}

// White roof with rounded shoulders and the air-conditioning pod.
Mesh Roof() {
  Mesh roof = Moved(BevelBox({kWidth, 2.95f - kEaves, kLength}, 0.16f, pal::busRoof),
                    {0, (kEaves + 2.95f) / 2, kMid});
  Add(roof, BevelBox({1.6f, kHeight - 2.95f, 2.6f}, 0.05f, pal::busRoof), {0, 3.025f, -2.4f});
  // The pod's fan grilles and two roof hatches, so the roof reads from the chase camera.
  for (float x : {-0.4f, 0.4f})
    Add(roof, Box({0.5f, 0.01f, 0.9f}, pal::darkMetal), {x, kHeight + 0.003f, -2.4f});
  const Color hatch = Hex(0xD8DCDF);
  for (float z : {2.6f, -5.2f}) Add(roof, Box({0.8f, 0.06f, 0.8f}, hatch), {0, 2.97f, z});
  return roof;
}

// The door openings on the kerb side, dark where the leaves slide away.
Mesh Doorways() {
  Mesh doors;
  for (float z : {kFrontDoorAt, kMiddleDoorAt}) {
    Add(doors, Box({0.02f, kDoorHeight + 0.04f, kDoorWidth + 0.04f}, pal::doorway),
        {kHalf + 0.015f, kFloor + kDoorHeight / 2, z});
    Add(doors, Box({0.03f, kEaves - kFloor - kDoorHeight, kDoorWidth + 0.1f}, pal::busLivery),
        {kHalf - 0.005f, (kFloor + kDoorHeight + kEaves) / 2, z});
  }
  return doors;
}

// Windscreen frame, destination board, lamps, grille and bumper.
Mesh Front() {
  Mesh front;
  const float z = kFront + 0.005f;
  AddPair(front, Box({0.14f, kEaves - kSill, 0.03f}, pal::busLivery),
          {kHalf - 0.07f, (kSill + kEaves) / 2, z - 0.02f});
  Add(front, Box({kWidth - 0.3f, 0.34f, 0.03f}, pal::signBoard), {0, kEaves - 0.19f, z});
  Add(front, Box({1.0f, 0.22f, 0.02f}, pal::bumper), {0, 0.66f, z});
  Add(front, Box({kWidth + 0.02f, 0.3f, 0.12f}, pal::bumper), {0, 0.38f, kFront - 0.03f});
  Add(front, Box({0.52f, 0.12f, 0.02f}, pal::busRoof), {0, 0.38f, kFront + 0.035f});
  return front;
}

// The back: painted, with a smaller window, the route number above it and the number plate
// below, which is what the chase camera sees most. Its paint is lighter than the sides', so
// that the back, in the shade whenever the bus drives away from the sun, stays yellow rather
// than going murky.
Mesh Rear() {
  Mesh rear;
  const float z = kRear - 0.005f;
  const Color paint = Brightest(pal::busLivery, 0.15f);
  Add(rear, Box({kWidth - 0.02f, kEaves - kSkirt, 0.02f}, paint), {0, (kSkirt + kEaves) / 2, z});
  Add(rear, Box({kWidth - 0.6f, 0.8f, 0.02f}, pal::busWindowBand), {0, kSill + 0.55f, z - 0.01f});
  Add(rear, Box({0.9f, 0.3f, 0.02f}, pal::signBoard), {0, kEaves - 0.25f, z - 0.01f});
  Add(rear, Box({kWidth + 0.02f, 0.3f, 0.12f}, pal::bumper), {0, 0.38f, kRear + 0.03f});
  Add(rear, Box({1.2f, 0.5f, 0.02f}, pal::darkMetal), {0, 0.8f, kRear - 0.01f});  // engine grille
  Add(rear, Box({0.56f, 0.14f, 0.02f}, pal::marking), {0, 0.62f, kRear - 0.025f});
  Merge(rear, Moved(Lettering("CB 42", 0.08f, pal::bumper), {0, 0.62f, kRear - 0.037f},
                    Quat::Euler(0, 180, 0)));
  return rear;
}

// Mirrors on arms at the front corners, hanging forward like a bus's own.
Mesh Mirrors() {
  Mesh mirrors;
  const Color arm = pal::bumper;
  AddPair(mirrors, Box({0.32f, 0.04f, 0.04f}, arm), {kHalf + 0.14f, 2.6f, kFront - 0.1f});
  AddPair(mirrors, Box({0.04f, 0.26f, 0.04f}, arm), {kHalf + 0.3f, 2.48f, kFront - 0.1f});
  AddPair(mirrors, BevelBox({0.1f, 0.42f, 0.24f}, 0.03f, arm),
          {kHalf + 0.32f, 2.2f, kFront - 0.14f});
  return mirrors;
}

// Dark boxes between the wheels so that nobody sees through the arches.
Mesh WheelWells() {
  Mesh wells;
  for (float axle : {kFrontAxle, kRearAxle})
    Add(wells, Box({kWidth - 0.8f, 0.85f, 2 * kArch}, pal::doorway), {0, 0.67f, axle});
  return wells;
}

Mesh Body() {
  Mesh body = LowerBody();
  for (const Mesh& part :
       {WindowBand(), Roof(), Doorways(), Front(), Rear(), Mirrors(), WheelWells()})
    Merge(body, part);
  return LastMergedFirst(std::move(body));
}

Mesh Headlamps() {
  Mesh lamps;
  AddPair(lamps, Box({0.42f, 0.16f, 0.03f}, pal::headlamp), {0.85f, 0.64f, kFront + 0.005f});
  return lamps;
}

// A fan of light on the road from the front bumper, widening and fading ahead.
Mesh Beam() {
  return art::Beam({.along = {0, 3, 9, 18, 28, 40},  // metres ahead of the bumper
                    .light = {0.2f, 0.55f, 0.55f, 0.38f, 0.18f, 0},
                    .across = {-1, -0.5f, 0, 0.5f, 1},
                    .falloff = {0, 0.8f, 1, 0.8f, 0},
                    .halfWidth = 1.2f,
                    .widening = 0.1f,
                    .from = kFront + 0.1f});
}

// Panes of light just outside the dark glass, brighter towards the ceiling lamps. The pillars
// stand proud of them, and the kerb side leaves the doorways out. The back window, which the
// chase camera has before it all the time, is seen through the length of the saloon: dimmer.
Mesh CabinLight() {
  auto pane = [](float width, float height, float strength = 1) {
    Mesh lit = Pane(width, height, {0, 0, 0, 1});
    for (platform::MeshVertex& v : lit.vertices)
      v.color = {0, 0, 0, strength * (v.position.y < 0 ? 0.4f : 0.8f)};
    return lit;
  };
  const float height = kEaves - kSill - 0.06f, y = (kSill + kEaves) / 2;
  const float side = kHalf - 0.008f;
  const Quat toRight = Quat::Euler(0, 90, 0), toLeft = Quat::Euler(0, -90, 0);
  Mesh light = Moved(pane(kLength - 0.3f, height), {-side, y, kMid}, toLeft);
  const float gaps[][2] = {{kRear + 0.15f, kMiddleDoorAt - 0.7f},
                           {kMiddleDoorAt + 0.7f, kFrontDoorAt - 0.7f},
                           {kFrontDoorAt + 0.7f, kFront - 0.15f}};
  for (const auto& [from, to] : gaps)
    Merge(light, Moved(pane(to - from, height), {side, y, (from + to) / 2}, toRight));
  Merge(light, Moved(pane(kWidth - 0.3f, kEaves - kSill - 0.4f), {0, y - 0.17f, kFront - 0.012f}));
  Merge(light, Moved(pane(kWidth - 0.64f, 0.76f, 0.6f), {0, kSill + 0.55f, kRear - 0.03f},
                     Quat::Euler(0, 180, 0)));
  return light;
}

Mesh BrakeLights() {
  Mesh lamps;
  AddPair(lamps, Box({0.24f, 0.34f, 0.04f}, pal::brakeLens), {kHalf - 0.2f, 0.98f, kRear - 0.01f});
  return lamps;
}

// Front, rear and side lamps of one side; the right side is the mirror image.
Mesh Indicator(float side) {
  Mesh lamps;
  const Mesh lens = Box({0.22f, 0.13f, 0.04f}, pal::indicatorLens);
  Add(lamps, lens, {side * (kHalf - 0.2f), 0.68f, kRear - 0.01f});
  Add(lamps, lens, {side * (kHalf - 0.2f), 0.84f, kFront + 0.01f});
  Add(lamps, Box({0.03f, 0.08f, 0.2f}, pal::indicatorLens), {side * (kHalf + 0.01f), 0.95f, 3.9f});
  return lamps;
}

// The destination on the front board, the route number on the back one (read from behind).
Mesh Sign() {
  Mesh sign = Moved(Lettering("42 CITY", 0.2f, pal::signText), {0, kEaves - 0.19f, kFront + 0.03f});
  Merge(sign, Moved(Lettering("42", 0.2f, pal::signText), {0, kEaves - 0.25f, kRear - 0.035f},
                    Quat::Euler(0, 180, 0)));
  return sign;
}

// Bolts on a hub face, so that a turning wheel shows it turns.
void AddBolts(Mesh& wheel, float x) {
  for (int i = 0; i < 5; ++i) {
    const float a = 2 * kPi * static_cast<float>(i) / 5;
    Add(wheel, Box({0.03f, 0.06f, 0.06f}, pal::darkMetal),
        {x, 0.17f * std::cos(a), 0.17f * std::sin(a)});
  }
}

Mesh Tyre(float x) {
  Mesh tyre = Moved(Cylinder(kWheelRadius, 0.28f, 16, pal::tyre), {x, 0, 0});
  Add(tyre, Cylinder(0.3f, 0.29f, 10, pal::hub), {x, 0, 0});
  return tyre;
}

Mesh Wheel() {
  Mesh wheel = Tyre(0);
  AddBolts(wheel, 0.15f);
  AddBolts(wheel, -0.15f);
  return wheel;
}

Mesh TwinWheel() {
  Mesh wheel = Tyre(0.15f);
  Merge(wheel, Tyre(-0.15f));
  AddBolts(wheel, 0.3f);
  AddBolts(wheel, -0.3f);
  return wheel;
}

// A glazed leaf: painted frame, tall window, rubber edge where the two leaves meet.
Mesh DoorLeaf() {
  const float w = kDoorWidth / 2;
  Mesh leaf = Box({0.05f, kDoorHeight, w}, pal::busLivery);
  Add(leaf, Box({0.06f, 1.45f, w - 0.12f}, pal::busWindowBand), {0, 0.18f, 0});
  Add(leaf, Box({0.06f, kDoorHeight, 0.04f}, pal::bumper), {0, 0, w / 2 - 0.02f});
  return leaf;
}

// Leaves slide out from the side by a hand's breadth, then apart along it.
std::vector<BusDoorLeafPlace> DoorLeaves(float centre) {
  const float x = kHalf + 0.055f, y = kFloor + kDoorHeight / 2, w = kDoorWidth / 2;
  const float out = 0.09f, apart = w + 0.02f;
  return {{{x, y, centre + w / 2}, {x + out, y, centre + w / 2 + apart}},
          {{x, y, centre - w / 2}, {x + out, y, centre - w / 2 - apart}}};
}

BusModel Build() {
  BusModel bus;
  bus.body = Share(Body(), "bus_body");
  bus.sign = Share(Sign(), "bus_sign");
  bus.headlamps = Share(Headlamps(), "bus_headlamps");
  bus.beam = Share(Beam(), "bus_beam");
  bus.cabinLight = Share(CabinLight(), "bus_cabin_light");
  bus.brakeLights = Share(BrakeLights(), "bus_brake_lights");
  bus.indicatorLeft = Share(Indicator(-1), "bus_indicator_left");
  bus.indicatorRight = Share(Indicator(1), "bus_indicator_right");
  bus.wheel = Share(Wheel(), "bus_wheel");
  bus.twinWheel = Share(TwinWheel(), "bus_twin_wheel");
  bus.doorLeaf = Share(DoorLeaf(), "bus_door_leaf");
  bus.wheels = {{{-1.05f, kWheelRadius, kFrontAxle}, true, false},
                {{1.05f, kWheelRadius, kFrontAxle}, true, false},
                {{-0.91f, kWheelRadius, kRearAxle}, false, true},
                {{0.91f, kWheelRadius, kRearAxle}, false, true}};
  bus.frontDoor = DoorLeaves(kFrontDoorAt);
  bus.middleDoor = DoorLeaves(kMiddleDoorAt);
  return bus;
}

}  // namespace

const BusModel& CityBus() {
  static const BusModel bus = Build();
  return bus;
}

}  // namespace art
