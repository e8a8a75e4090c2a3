/*
 * Assembles the bus stop, fuel station, car wash and other roadside pieces from the basic solids.
 * Add turns and places a part in a model, TwoSided letters a board, and Glow and GlowDown make the
 * black faces of the light meshes. Parts that need their own material or movement stay in separate
 * meshes of the returned model. Sign faces are gathered apart and pass through LitAfterDark before
 * they are merged, so that poles and frames stay unlit. Patches, foam and stop names follow from
 * their seed.
 */
#include "art/models/Stations.h"

#include <cmath>

#include "art/Palette.h"
#include "art/models/CarModel.h"
#include "art/models/Lettering.h"
#include "art/models/Seeded.h"

namespace art {

namespace {

namespace pal = palette;

// Turns the part about its own origin, then places it. It takes no scale, so callers that squash a
// part wrap it in Moved first.
void Add(Mesh& into, Mesh part, Vec3 at, Quat turn = {}) {
  Merge(into, Moved(std::move(part), at, turn));
}

// Words on both faces of a board `depth` thick, centred at `at`.
void TwoSided(Mesh& into, const std::string& text, float height, Color ink, Vec3 at, float depth) {
  Add(into, Lettering(text, height, ink), at + Vec3{0, 0, depth / 2 + 0.01f});
  // The back copy is turned half round, so that it reads the right way from behind instead of
  // mirrored.
  Add(into, Lettering(text, height, ink), at - Vec3{0, 0, depth / 2 + 0.01f},
      Quat::Euler(0, 180, 0));
}

// A lit face for an after-dark light: black, so that only its light shows, `strength` its alpha.
Mesh Glow(float width, float height, float strength) {
  return Pane(width, height, {0, 0, 0, strength});
}

// A lit face under a roof, looking down.
Mesh GlowDown(float sizeX, float sizeZ, float strength) {
  // A half turn about X sends the quad's upward face down.
  return Moved(FlatQuad(sizeX, sizeZ, {0, 0, 0, strength}), {}, Quat::Euler(180, 0, 0));
}

// A blob-edged flat patch: its rim's radius wanders with the angle, by the seed.
Mesh Patch(Seeded& r, float sizeX, float sizeZ, Color color, float lift) {
  const float p1 = r.Range(0, 6.3f), p2 = r.Range(0, 6.3f);
  std::vector<Vec2> rim;
  for (int i = 0; i < 16; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 16;
    // The radius share stays between 0.34 and 0.50, so the patch never leaves its sizeX by sizeZ
    // rectangle. Whole multiples of the angle make the rim meet itself after a full turn.
    const float k = 0.42f + 0.05f * std::sin(3 * a + p1) + 0.03f * std::sin(5 * a + p2);
    rim.push_back({sizeX * k * std::cos(a), sizeZ * k * std::sin(a)});
  }
  return FlatOutline(rim, lift, color);
}

}  // namespace

ShelterModel BusShelter() {
  constexpr float kLength = 3.5f, kDepth = 1.5f, kHeight = 2.5f;
  const Color steel = pal::metal;
  ShelterModel s;
  // Four posts standing on y = 0, set in a little from the ends. The back of the shelter is at -Z.
  for (float x : {-kLength / 2 + 0.05f, kLength / 2 - 0.05f})
    for (float z : {-kDepth / 2 + 0.05f, kDepth / 2 - 0.1f})
      Add(s.frame, Box({0.08f, kHeight, 0.08f}, steel), {x, kHeight / 2, z});
  // Shifted forward by 0.1, the roof reaches 0.3 m past the front and 0.1 m past the back.
  Add(s.frame, BevelBox({kLength + 0.3f, 0.12f, kDepth + 0.4f}, 0.04f, pal::stopBlue),
      {0, kHeight + 0.06f, 0.1f});
  Add(s.frame, Box({kLength - 0.4f, 0.05f, 0.4f}, pal::trunk), {0, 0.48f, -kDepth / 2 + 0.3f});
  Add(s.frame, Box({0.06f, 0.45f, 0.3f}, steel), {-1.2f, 0.23f, -kDepth / 2 + 0.3f});
  Add(s.frame, Box({0.06f, 0.45f, 0.3f}, steel), {1.2f, 0.23f, -kDepth / 2 + 0.3f});
  // An advert at the downstream end, lit from within.
  Add(s.frame, Box({0.1f, 1.7f, 1.2f}, pal::busLivery), {kLength / 2 - 0.05f, 1.25f, -0.1f});
  // The advert's faces lie at x = 1.75 and 1.65, and the glows at 1.756 and 1.644: 6 mm in front
  // of each, so that they do not fight for the same depth.
  Add(s.light, Glow(1.1f, 1.6f, 0.75f), {kLength / 2 + 0.006f, 1.25f, -0.1f},
      Quat::Euler(0, 90, 0));
  Add(s.light, Glow(1.1f, 1.6f, 0.75f), {kLength / 2 - 0.106f, 1.25f, -0.1f},
      Quat::Euler(0, -90, 0));
  // Hangs 6 mm below the roof's underside for the same reason.
  Add(s.light, GlowDown(kLength - 0.5f, 0.2f, 1), {0, kHeight - 0.006f, -0.1f});
  // The panes run from 0.25 to 2.45 m above the ground, clear of both ground and roof.
  s.glass = Moved(Box({kLength - 0.1f, kHeight - 0.3f, 0.03f}, pal::shelterGlass),
                  {0, kHeight / 2 + 0.1f, -kDepth / 2 + 0.05f});
  // One end pane is enough, as the advert closes the other end.
  Add(s.glass, Box({0.03f, kHeight - 0.3f, kDepth - 0.2f}, pal::shelterGlass),
      {-kLength / 2 + 0.05f, kHeight / 2 + 0.1f, -0.05f});
  return s;
}

Mesh StopSign(const std::string& name) {
  constexpr float kPole = 2.5f;
  Mesh faces;
  // The name plate leaves 0.1 m beside the text on either side and is never narrower than 1 m.
  const float width = std::max(1.0f, LetteringWidth(name, 0.12f) + 0.2f);
  Add(faces, Box({0.55f, 0.55f, 0.05f}, pal::stopBlue), {0, kPole + 0.35f, 0});
  TwoSided(faces, "BUS", 0.16f, pal::marking, {0, kPole + 0.42f, 0}, 0.05f);
  TwoSided(faces, "STOP", 0.1f, pal::marking, {0, kPole + 0.22f, 0}, 0.05f);
  Add(faces, Box({width, 0.24f, 0.04f}, pal::marking), {0, kPole - 0.1f, 0});
  TwoSided(faces, name, 0.12f, pal::signBoard, {0, kPole - 0.1f, 0}, 0.04f);
  // Lit after dark, so that the stop's name reads from the road.
  Mesh sign = Post(0.05f, kPole + 0.6f, 8, pal::metal);
  // Light is given to the faces before the merge; done afterwards it would light the pole as well.
  Merge(sign, LitAfterDark(std::move(faces), kSignLight));
  return sign;
}

std::string StopName(std::uint32_t seed) {
  static const char* const names[] = {
      "HARBOUR ROAD", "MARKET SQUARE", "TOWN HALL", "STATION STREET", "PARK LANE",
      "MUSEUM",       "OLD BRIDGE",    "LIBRARY",   "HOSPITAL",       "MILL STREET",
      "CHURCH ROAD",  "FISH MARKET",   "SCHOOL",    "THEATRE",        "LIGHTHOUSE"};
  // The same seed gives the same name as long as the list keeps its length and order; different
  // seeds may share one.
  Seeded r(seed);
  return names[r.Pick(std::size(names))];
}

FuelStationModel FuelStation(float reach) {
  constexpr float kHeight = 7.0f, kLength = 14;  // high enough for the chase camera beneath
  FuelStationModel f;
  for (float x : {-kLength / 2 + 1, kLength / 2 - 1})
    Add(f.canopy, Box({0.35f, kHeight, 0.35f}, pal::canopy), {x, kHeight / 2, -0.5f});
  // Together these two lines run the canopy from z = -1.5 to z = `reach`: a reach of 8 gives a
  // depth of 9.5 centred at 3.25.
  const float depth = reach + 1.5f;
  const float middle = reach / 2 - 0.75f;
  Add(f.canopy, Box({kLength, 0.5f, depth}, pal::canopy), {0, kHeight + 0.25f, middle});
  // The red fascia runs round the edge; the roof's white underside shows between.
  for (float z : {-depth / 2, depth / 2})
    Add(f.canopy, Box({kLength + 0.04f, 0.3f, 0.04f}, pal::fuelRed),
        {0, kHeight + 0.1f, middle + z});
  for (float x : {-kLength / 2, kLength / 2})
    Add(f.canopy, Box({0.04f, 0.3f, depth + 0.04f}, pal::fuelRed), {x, kHeight + 0.1f, middle});
  // The strips hang at fixed shares of the reach, so they spread out as the canopy deepens: at
  // 1.65 and 4.85 for a reach of 8.
  for (float z : {0.3f, 0.7f})
    Add(f.light, GlowDown(kLength - 3, 0.5f, 1), {0, kHeight - 0.006f, reach * z - 0.75f});
  Mesh word;
  // The extra 0.04 is the fascia's thickness, half of it at each end, so the letters stand in
  // front of the red band and not inside it.
  TwoSided(word, "FUEL", 0.36f, pal::fuelRed, {0, kHeight + 0.38f, middle}, depth + 0.04f);
  Merge(f.canopy, LitAfterDark(std::move(word), kSignLight));
  for (float x : {-3.0f, 3.0f}) {
    Add(f.pumps, Box({1.2f, 0.15f, 0.9f}, pal::kerb), {x, 0.075f, 0});
    Add(f.pumps, BevelBox({0.8f, 1.8f, 0.5f}, 0.08f, pal::canopy), {x, 1.05f, 0});
    Add(f.pumps, Box({0.82f, 0.35f, 0.52f}, pal::fuelRed), {x, 1.7f, 0});
    Add(f.pumps, Box({0.5f, 0.3f, 0.02f}, pal::signBoard), {x, 1.25f, 0.26f});
    // The display's front is at z = 0.27, so the lit face lies 5 mm before it.
    Add(f.screens, Glow(0.46f, 0.26f, 0.7f), {x, 1.25f, 0.275f});
    Add(f.pumps, Box({0.08f, 0.5f, 0.08f}, pal::bumper), {x + 0.3f, 0.9f, 0.3f});  // the nozzle
  }
  return f;
}

WashModel CarWash(float span) {
  constexpr float kHeight = 4.4f;
  WashModel w;
  // The legs are centred on the ends of `span`, so the clear way between them is 0.35 m less, and
  // between their feet 0.6 m less.
  for (float x : {-span / 2, span / 2}) {
    Add(w.gantry, Box({0.35f, kHeight, 0.5f}, pal::washBlue), {x, kHeight / 2, 0});
    Add(w.gantry, Box({0.6f, 0.2f, 0.8f}, pal::darkMetal), {x, 0.1f, 0});
  }
  Add(w.gantry, Box({span + 0.35f, 0.6f, 0.6f}, pal::washBlue), {0, kHeight + 0.3f, 0});
  Mesh board = Moved(Box({2.6f, 0.7f, 0.06f}, pal::canopy), {0, kHeight + 0.3f, 0.3f});
  TwoSided(board, "WASH", 0.42f, pal::washBlue, {0, kHeight + 0.3f, 0.3f}, 0.06f);
  // The board and its letters are lit together; the gantry that takes them in is not.
  Merge(w.gantry, LitAfterDark(std::move(board), kSignLight));
  // Bristle fins round a core, so that a turning brush shows it turns.
  w.brush = Post(0.08f, 3.2f, 6, pal::darkMetal);
  // Each box passes through the axis, so four of them at 45 degree steps show eight fins, in two
  // alternating colours. The brush stands on its own origin and can spin about Y.
  for (int i = 0; i < 4; ++i)
    Add(w.brush, Box({0.9f, 2.9f, 0.07f}, i % 2 ? pal::brush : pal::foam), {0, 1.7f, 0},
        Quat::Euler(0, 45.0f * static_cast<float>(i), 0));
  // 0.6 m narrower than the span, so it just fits between the feet of the gantry.
  w.tub = Moved(Box({span - 0.6f, 0.06f, 3.0f}, pal::darkMetal), {0, 0.03f, 0});
  // The water lies 5 mm above the top of the tub.
  Add(w.tub, FlatQuad(span - 0.8f, 2.8f, pal::water), {0, 0.065f, 0});
  return w;
}

Mesh MudPuddle(std::uint32_t seed, float sizeX, float sizeZ) {
  Seeded r(seed);
  Mesh mud = Patch(r, sizeX, sizeZ, pal::mud, 0.045f);
  for (int i = 0; i < 5; ++i) {
    // The spots lie 5 mm above the mud to show on it. A centre up to 0.3 of the size out plus half
    // of a 0.3 wide spot makes 0.45, which is still inside the rectangle.
    Mesh spot =
        Patch(r, sizeX * r.Range(0.12f, 0.3f), sizeZ * r.Range(0.12f, 0.3f), Hex(0x4F3A24), 0.05f);
    Add(mud, std::move(spot), {sizeX * r.Range(-0.3f, 0.3f), 0, sizeZ * r.Range(-0.3f, 0.3f)});
  }
  return mud;
}

Mesh SoapFoam(std::uint32_t seed, float sizeX, float sizeZ) {
  Seeded r(seed);
  Mesh foam = Patch(r, sizeX, sizeZ, Hex(0xDDEBFA), 0.045f);
  for (int i = 0; i < 14; ++i) {
    // A radius in metres that does not shrink with the patch, so on a small one the balls can hang
    // over the rim.
    const float size = r.Range(0.25f, 0.6f);
    // Flattened and centred near the ground, so that domes show: a radius of 0.6 rises to 0.32 m.
    Add(foam, Moved(Ball(size, 6, pal::foam), {}, {}, {1, 0.45f, 1}),
        {sizeX * r.Range(-0.38f, 0.38f), 0.05f, sizeZ * r.Range(-0.38f, 0.38f)});
  }
  return foam;
}

PoliceCarModel PoliceCar() {
  PoliceCarModel p;
  // Copies the saloon's mesh, so the parts added below do not change the one that other cars draw.
  p.body = *Car(CarShape::Saloon, 2);  // white
  // 1 cm wider than the car, so the band stands 5 mm out on both sides.
  Add(p.body, Box({car::kWidth + 0.01f, 0.22f, 2.0f}, pal::stopBlue), {0, 0.62f, 0});
  Add(p.body, Box({1.2f, 0.08f, 0.3f}, pal::darkMetal), {0, car::kHeight + 0.02f, -0.2f});
  // The lamps are meshes of their own, so that each can be drawn apart from the body. They sink 3
  // cm into the bar under them.
  p.redLamp = Moved(Box({0.5f, 0.14f, 0.26f}, pal::fuelRed), {-0.3f, car::kHeight + 0.1f, -0.2f});
  p.blueLamp = Moved(Box({0.5f, 0.14f, 0.26f}, pal::stopBlue), {0.3f, car::kHeight + 0.1f, -0.2f});
  return p;
}

Mesh Pram() {
  Mesh pram = Moved(BevelBox({0.5f, 0.4f, 0.8f}, 0.1f, pal::tops[4]), {0, 0.65f, 0});
  Add(pram, Moved(Ball(0.32f, 8, pal::tops[4]), {}, {}, {1, 0.8f, 1}), {0, 0.8f, -0.25f});
  Add(pram, Moved(Ball(0.09f, 6, pal::skins[0]), {}, {}, {1, 1, 1}), {0, 0.92f, -0.12f});
  // Each wheel's centre is one radius up, so it rests on the ground; Cylinder already lies along X
  // like an axle.
  for (float x : {-0.22f, 0.22f})
    for (float z : {-0.3f, 0.3f}) Add(pram, Cylinder(0.12f, 0.04f, 8, pal::tyre), {x, 0.12f, z});
  Add(pram, Box({0.5f, 0.04f, 0.04f}, pal::darkMetal), {0, 1.0f, 0.55f});  // the handle
  Add(pram, Box({0.04f, 0.45f, 0.04f}, pal::darkMetal), {-0.22f, 0.8f, 0.48f});
  Add(pram, Box({0.04f, 0.45f, 0.04f}, pal::darkMetal), {0.22f, 0.8f, 0.48f});
  return pram;
}

Mesh TurningSign(const std::string& word, Color face) {
  Mesh sign = Box({1.6f, 0.8f, 1.6f}, face);
  // The word is pushed 1 cm clear of the front face first, and Add's turn then carries it round to
  // each side. An offset given to Add instead would come after the turn and leave all four at the
  // front.
  for (int i = 0; i < 4; ++i)
    Add(sign, Moved(Lettering(word, 0.34f, pal::marking), {0, 0, 0.81f}), {},
        Quat::Euler(0, 90.0f * static_cast<float>(i), 0));
  return LitAfterDark(std::move(sign), kSignLight);
}

}  // namespace art
