#include "art/models/Building.h"

#include <algorithm>
#include <cmath>

#include "art/Palette.h"
#include "art/models/Seeded.h"

namespace art {

namespace {

using namespace building;
namespace pal = palette;

enum class Windows { Punched, Ribbon, Paired };

struct Look {
  int storeys;
  Color wall, trim, roof, awning;
  Windows windows;
  bool pitched;
  bool roofHouse;
};

Color Shade(Color c, float f) {
  return {std::min(1.0f, c.r * f), std::min(1.0f, c.g * f), std::min(1.0f, c.b * f), c.a};
}

Look LookOf(std::uint32_t seed) {
  Seeded r(seed ^ 0x5eed);
  Look look;
  look.storeys = Storeys(seed);
  look.wall = pal::facades[r.Pick(std::size(pal::facades))];
  look.trim = Shade(look.wall, 1.12f);
  look.roof = pal::roofs[r.Pick(std::size(pal::roofs))];
  look.awning = pal::tops[r.Pick(std::size(pal::tops))];
  look.windows = static_cast<Windows>(r.Pick(3));
  look.pitched = look.storeys <= 4 && r.Chance(0.6f);
  look.roofHouse = !look.pitched && r.Chance(0.5f);
  return look;
}

// One side of the lot: where it stands, which way it faces, how long it runs.
struct Side {
  Vec3 centre;  // at ground level, on the wall
  Vec3 out;     // unit, away from the building
  Vec3 along;   // unit, along the wall
  float length;
  float yaw;  // turns a part facing +Z to face `out`
};

std::array<Side, 4> SidesOf(const BuildingLot& lot) {
  const float cx = (lot.x0 + lot.x1) / 2, cz = (lot.z0 + lot.z1) / 2;
  const float w = lot.x1 - lot.x0, d = lot.z1 - lot.z0;
  return {{{{lot.x0, 0, cz}, {-1, 0, 0}, {0, 0, 1}, d, -90},
           {{lot.x1, 0, cz}, {1, 0, 0}, {0, 0, 1}, d, 90},
           {{cx, 0, lot.z0}, {0, 0, -1}, {1, 0, 0}, w, 180},
           {{cx, 0, lot.z1}, {0, 0, 1}, {1, 0, 0}, w, 0}}};
}

void OnSide(Mesh& m, const Side& s, Mesh part, float along, float y, float proud) {
  Merge(m, Moved(std::move(part), s.centre + s.along * along + s.out * proud + Vec3{0, y, 0},
                 Quat::Euler(0, s.yaw, 0)));
}

// Evenly spaced slots along a wall, `pitch` apart, kept off the corners.
std::vector<float> Slots(float length, float pitch) {
  const int n = std::max(0, static_cast<int>((length - 1.5f) / pitch));
  std::vector<float> at;
  for (int i = 0; i < n; ++i) at.push_back((static_cast<float>(i) - (n - 1) / 2.0f) * pitch);
  return at;
}

void ShopFront(Mesh& m, const Side& s, const Look& look) {
  const Color shopGlass = Shade(pal::glass, 1.35f);
  for (float a : Slots(s.length, 4.5f)) OnSide(m, s, Pane(3.0f, 2.5f, shopGlass), a, 1.85f, 0.02f);
  OnSide(m, s, Box({s.length - 0.6f, 0.5f, 0.3f}, look.awning), 0, 3.45f, 0.15f);
}

// Windows storey above storey: glass strips up the facade, crossed by bands of wall between
// the storeys, read as a grid of windows for a fraction of the faces.
void WindowGrid(Mesh& m, const Side& s, const Look& look, const std::vector<float>& columns,
                float width) {
  const float first = kGroundFloor + 0.85f, height = 1.5f;
  const float last = first + kStorey * static_cast<float>(look.storeys - 2);
  const float span = last + height - first;
  const Color tones[] = {pal::glass, Shade(pal::glass, 1.3f)};
  // The bands first: half of each strip lies behind them.
  for (int storey = 1; storey + 1 < look.storeys; ++storey) {
    const float gap = first + kStorey * static_cast<float>(storey - 1) + height;
    OnSide(m, s, Pane(s.length, kStorey - height, look.wall), 0, gap + (kStorey - height) / 2,
           0.035f);
  }
  for (std::size_t i = 0; i < columns.size(); ++i)
    OnSide(m, s, Pane(width, span, tones[(i * 7 + look.storeys) % 3 == 0]), columns[i],
           first + span / 2, 0.02f);
}

// Where the window columns of a punched or paired facade stand along a wall, and how wide.
std::vector<float> Columns(const Side& s, const Look& look, float& width) {
  std::vector<float> columns;
  if (look.windows == Windows::Paired) {
    width = 1.1f;
    for (float a : Slots(s.length, 4.0f)) columns.insert(columns.end(), {a - 0.7f, a + 0.7f});
  } else {
    width = 1.2f;
    columns = Slots(s.length, 3.0f);
  }
  return columns;
}

void UpperWindows(Mesh& m, const Side& s, const Look& look) {
  if (look.windows != Windows::Ribbon) {
    float width = 0;
    const std::vector<float> columns = Columns(s, look, width);
    WindowGrid(m, s, look, columns, width);
    return;
  }
  for (int storey = 1; storey < look.storeys; ++storey) {
    const float sill = kGroundFloor + kStorey * static_cast<float>(storey - 1) + 0.85f;
    OnSide(m, s, Pane(s.length - 1.6f, 1.4f, pal::glass), 0, sill + 0.7f, 0.02f);
    OnSide(m, s, Pane(s.length, 0.25f, look.trim), 0, sill - 0.15f, 0.03f);
  }
}

void FlatRoof(Mesh& m, const BuildingLot& lot, const Look& look, float top) {
  const float w = lot.x1 - lot.x0, d = lot.z1 - lot.z0;
  const Vec3 c{(lot.x0 + lot.x1) / 2, top, (lot.z0 + lot.z1) / 2};
  Merge(m, Moved(FlatQuad(w - 0.2f, d - 0.2f, look.roof), c + Vec3{0, 0.01f, 0}));
  const Color parapet = Shade(look.roof, 1.25f);
  for (const Side& s : SidesOf(lot))
    OnSide(m, s, Box({s.length, 0.6f, 0.3f}, parapet), 0, top + 0.3f, -0.15f);
  if (look.roofHouse && w > 8 && d > 8)
    Merge(m, Moved(Box({3.5f, 2.6f, 3.5f}, look.trim), c + Vec3{w / 5, 1.3f, -d / 5}));
}

void PitchedRoof(Mesh& m, const BuildingLot& lot, const Look& look, float top) {
  const float w = lot.x1 - lot.x0, d = lot.z1 - lot.z0;
  const bool ridgeAlongZ = d >= w;
  const float span = (ridgeAlongZ ? w : d) + 0.6f, run = (ridgeAlongZ ? d : w) + 0.4f;
  const float rise = std::min(3.5f, span * 0.35f);
  Mesh roof = Extrude({{-span / 2, 0}, {span / 2, 0}, {0, rise}}, run, look.roof);
  const Vec3 c{(lot.x0 + lot.x1) / 2, top, (lot.z0 + lot.z1) / 2};
  // The extruded triangle spans X and runs along Z; turned when the ridge runs along X.
  Merge(m, Moved(std::move(roof), c, Quat::Euler(0, ridgeAlongZ ? 0.0f : 90.0f, 0)));
}

}  // namespace

namespace building {

int Storeys(std::uint32_t seed) {
  Seeded r(seed);
  const float kind = r.Value();
  if (kind < 0.15f) return r.Between(2, 3);
  if (kind < 0.8f) return r.Between(4, 7);
  return r.Between(8, 12);
}

float Height(std::uint32_t seed) {
  return kGroundFloor + kStorey * static_cast<float>(Storeys(seed) - 1);
}

}  // namespace building

Mesh LitWindows(const BuildingLot& lot) {
  const Look look = LookOf(lot.seed);
  Seeded r(lot.seed ^ 0x1147);
  Mesh lit;
  const auto sides = SidesOf(lot);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (!lot.street[i]) continue;
    const Side& s = sides[i];
    float width = s.length / 4;
    const std::vector<float> columns = look.windows == Windows::Ribbon
                                           ? std::vector<float>{-width * 1.2f, 0, width * 1.2f}
                                           : Columns(s, look, width);
    for (int storey = 1; storey < look.storeys; ++storey) {
      const float sill = kGroundFloor + kStorey * static_cast<float>(storey - 1) + 0.85f;
      for (float at : columns)
        if (r.Chance(0.22f))
          OnSide(lit, s, Pane(width, 1.4f, pal::glass), at, sill + 0.75f, 0.028f);
    }
  }
  return lit;
}

// The walls come last: drawn after the windows and roof that stand proud of them, the parts of
// the walls those cover fail the depth test before they are shaded.
Mesh Building(const BuildingLot& lot) {
  const Look look = LookOf(lot.seed);
  const float top = Height(lot.seed);
  Mesh m;
  const auto sides = SidesOf(lot);
  for (std::size_t i = 0; i < sides.size(); ++i) {
    if (!lot.street[i]) continue;
    ShopFront(m, sides[i], look);
    UpperWindows(m, sides[i], look);
  }
  if (look.pitched)
    PitchedRoof(m, lot, look, top);
  else
    FlatRoof(m, lot, look, top);
  Merge(m, Moved(Box({lot.x1 - lot.x0, top, lot.z1 - lot.z0}, look.wall),
                 {(lot.x0 + lot.x1) / 2, top / 2, (lot.z0 + lot.z1) / 2}));
  return m;
}

}  // namespace art
