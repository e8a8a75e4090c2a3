#include "scenes/CityDressing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "art/Palette.h"
#include "art/models/Building.h"
#include "art/models/Seeded.h"
#include "art/models/Street.h"
#include "art/models/StreetFurniture.h"
#include "art/models/TileBatch.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLights.h"

namespace scenes {

namespace {

using art::Mesh;
using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

constexpr float kTile = 180;      // metres of map per merged mesh
constexpr float kPiece = 60;      // longest run of street surface in one part
constexpr float kLotSize = 22;    // buildings split their collider's footprint into lots of this
constexpr float kTreePitch = 24;  // metres between trees along a pavement
constexpr float kLampPitch = 32;
constexpr float kClearOfPlaces = 13;  // no furniture this near a stop's middle
constexpr float kHalfStone = 0.125f;  // the kerb stones sit this far inside the pavement's edge
constexpr float kLampSetback = 0.5f;  // lamp posts from the kerb stones' middle

struct Layers {
  // Buildings and trees in smaller tiles: they cost the most to draw, so more of them are left
  // out behind the camera and beyond the draw distance.
  art::TileBatch ground{kTile}, solid{kTile / 2}, foliage{kTile / 2}, lamps{kTile}, lit{kTile},
      pools{kTile}, blockers{kTile};
};

// Cuts a..b into pieces no longer than kPiece.
std::vector<std::pair<float, float>> Chop(float a, float b) {
  std::vector<std::pair<float, float>> pieces;
  const int n = std::max(1, static_cast<int>(std::ceil((b - a) / kPiece)));
  for (int i = 0; i < n; ++i)
    pieces.emplace_back(a + (b - a) * static_cast<float>(i) / static_cast<float>(n),
                        a + (b - a) * static_cast<float>(i + 1) / static_cast<float>(n));
  return pieces;
}

// The stretches of one axis between the crossing streets' kerbs, and the crossings themselves.
std::vector<std::pair<float, float>> Between(const std::vector<float>& lines, float extent,
                                             float halfWidth) {
  std::vector<float> edges{-extent};
  for (float at : lines) edges.insert(edges.end(), {at - halfWidth, at + halfWidth});
  edges.push_back(extent);
  std::vector<std::pair<float, float>> spans;
  for (std::size_t i = 0; i + 1 < edges.size(); i += 2)
    if (edges[i + 1] - edges[i] > 0.5f) spans.emplace_back(edges[i], edges[i + 1]);
  return spans;
}

// Asphalt and markings of one street, `at` its centre line, running along X or Z.
void DressStreet(Layers& out, const CityLayout& city, float at, bool alongX,
                 const std::vector<float>& crossing) {
  const float k = city.kerbOffset(), e = city.extent;
  auto point = [&](float run, float across) {
    return alongX ? Vec2{run, at + across} : Vec2{at + across, run};
  };
  auto rect = [&](float r0, float r1) {
    const Vec2 a = point(r0, -k), b = point(r1, k);
    return art::Asphalt(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                        std::max(a.y, b.y));
  };
  for (auto [r0, r1] : Between(crossing, e, k)) {
    const float m0 = r0 > -e + 1 ? r0 + 6 : r0, m1 = r1 < e - 1 ? r1 - 6 : r1;  // clear of zebras
    // The paint before the asphalt under it, which then fails the depth test there.
    for (auto [p0, p1] : Chop(r0, r1)) {
      const float l0 = std::max(p0, m0), l1 = std::min(p1, m1);
      if (l1 - l0 >= 1) {
        out.ground.Add(art::LaneLine(point(l0, 0), point(l1, 0), true, art::palette::marking));
        for (float side : {-1.0f, 1.0f})
          out.ground.Add(art::LaneLine(point(p0, side * (k - 0.4f)), point(p1, side * (k - 0.4f)),
                                       false, art::palette::marking));
      }
      out.ground.Add(rect(p0, p1));
    }
    // A zebra and a stop line where the street meets each junction.
    // Traffic keeps right: heading +Z it runs at +X of the centre line, heading +X at -Z.
    const float lane = k - 0.6f, inbound = alongX ? -k / 2 : k / 2;
    if (r0 > -e + 1) {
      out.ground.Add(art::ZebraCrossing(point(r0 + 2.5f, 0), alongX, 2 * k));
      out.ground.Add(art::StopLine(point(r0 + 4.8f, -inbound), alongX, lane));
    }
    if (r1 < e - 1) {
      out.ground.Add(art::ZebraCrossing(point(r1 - 2.5f, 0), alongX, 2 * k));
      out.ground.Add(art::StopLine(point(r1 - 4.8f, inbound), alongX, lane));
    }
  }
  for (float c : crossing)
    if (alongX) out.ground.Add(rect(c - k, c + k));
}

bool NearAny(Vec2 p, const std::vector<Vec3>& places, float distance) {
  return std::any_of(places.begin(), places.end(),
                     [&](const Vec3& q) { return std::hypot(p.x - q.x, p.y - q.z) < distance; });
}

// Yaw that turns a part facing +Z towards `direction`.
float YawTowards(Vec2 direction) {
  return std::atan2(direction.x, direction.y) * platform::kRadToDeg;
}

struct Edge {
  Vec2 from, to;  // along the kerb
  Vec2 road;      // unit, from the pavement towards the road
};

// A piece of street furniture in place. The pieces are made once per town; each level leaves
// out those standing where it keeps a place clear. Lamps, benches and signs share one model
// each, moved into place only when a level is furnished; a tree, different every time, is
// grown again from its seed then rather than kept.
struct Furniture {
  art::TileBatch Layers::*layer;
  platform::MeshRef part;  // null for a tree
  Vec3 at;
  float yaw;
  Vec2 anchor;     // the spot a kept-clear place must not be near
  bool clearable;  // false: stands whatever the level keeps clear
  std::uint32_t treeSeed = 0;
  bool lamp = false;  // a lamp's light: it lights what stands near it after dark
};

platform::MeshRef Piece(Mesh mesh) {
  return std::make_shared<const Mesh>(std::move(mesh));
}

// The box round a part, for the camera to see it by.
Mesh Blocker(const Mesh& part) {
  const art::Bounds b = art::BoundsOf(part);
  return art::Moved(art::Box(b.size(), {}), (b.min + b.max) * 0.5f);
}

void Furnish(std::vector<Furniture>& out, const Edge& edge) {
  const Vec2 run{edge.to.x - edge.from.x, edge.to.y - edge.from.y};
  const float length = std::hypot(run.x, run.y);
  const Vec2 dir{run.x / length, run.y / length};
  auto at = [&](float s, float fromKerb) {
    return Vec2{edge.from.x + dir.x * s - edge.road.x * fromKerb,
                edge.from.y + dir.y * s - edge.road.y * fromKerb};
  };
  const float yaw = YawTowards(edge.road);
  auto place = [&](art::TileBatch Layers::*layer, platform::MeshRef part, Vec2 p, Vec2 anchor,
                   bool clearable = true, float turn = 0) {
    out.push_back({layer,
                   std::move(part),
                   {p.x, art::street::kKerbHeight, p.y},
                   yaw + turn,
                   anchor,
                   clearable});
  };
  static const art::LampModel lamp = art::StreetLamp(kLampSetback + kHalfStone);
  static const platform::MeshRef post = Piece(lamp.post), light = Piece(lamp.light),
                                 pool = Piece(lamp.pool),
                                 pole = Piece(Blocker(art::Post(0.09f, 7, 6, {})));
  static const platform::MeshRef bench = Piece(art::Bench()), bin = Piece(art::Bin());
  for (float s = 14; s < length - 14; s += kLampPitch) {
    const Vec2 p = at(s, kLampSetback);
    place(&Layers::solid, post, p, p);
    place(&Layers::lamps, light, p, p);
    out.back().lamp = true;
    place(&Layers::pools, pool, p, p);
    place(&Layers::blockers, pole, p, p);
  }
  for (float s = 12 + kTreePitch / 2; s < length - 12; s += kTreePitch) {
    const Vec2 p = at(s, 2.6f);
    place(nullptr, nullptr, p, p);
    out.back().treeSeed = art::SeedAt(p.x, p.y);
  }
  for (float s = 40; s < length - 30; s += 70) {
    const Vec2 p = at(s, 4.6f);
    place(&Layers::solid, bench, p, p);
    place(&Layers::solid, bin, at(s + 1.6f, 4.8f), p);
  }
  // Give way to the junction, facing the lane along this kerb, whose traffic runs against
  // the edge's direction (the road is on the edge's left, traffic keeps right).
  static const platform::MeshRef giveWay = Piece(art::TrafficSign(art::SignKind::GiveWay));
  static const platform::MeshRef sign = Piece(Blocker(*giveWay));
  place(&Layers::solid, giveWay, at(3, 0.4f), {}, false, YawTowards(dir) - yaw);
  place(&Layers::blockers, sign, at(3, 0.4f), {}, false, YawTowards(dir) - yaw);
}

// The raised pavement of one block, from kerb to kerb, with its kerb stones and furniture.
void DressBlock(Layers& out, std::vector<Furniture>& furniture, const CityLayout& city, float x0,
                float z0, float x1, float z1) {
  const float e = city.extent - 0.5f;
  const float s = kHalfStone;
  // Counter-clockwise round the block, so that the road is on each edge's left.
  const Edge edges[] = {{{x0, z0 + s}, {x1, z0 + s}, {0, -1}},
                        {{x1 - s, z0}, {x1 - s, z1}, {1, 0}},
                        {{x1, z1 - s}, {x0, z1 - s}, {0, 1}},
                        {{x0 + s, z1}, {x0 + s, z0}, {-1, 0}}};
  for (const Edge& edge : edges) {
    const bool rim = std::fabs(edge.from.x) > e && std::fabs(edge.to.x) > e && edge.road.x != 0;
    const bool rimZ = std::fabs(edge.from.y) > e && std::fabs(edge.to.y) > e && edge.road.y != 0;
    if (rim || rimZ) continue;  // the town's edge has no street
    const Vec2 run{edge.to.x - edge.from.x, edge.to.y - edge.from.y};
    const float length = std::hypot(run.x, run.y);
    for (auto [a, b] : Chop(0, length))
      out.ground.Add(
          art::Kerb({edge.from.x + run.x * a / length, edge.from.y + run.y * a / length},
                    {edge.from.x + run.x * b / length, edge.from.y + run.y * b / length}));
    Furnish(furniture, edge);
  }
  // After the kerb stones that lie over its edges.
  for (auto [a, b] : Chop(x0, x1))
    for (auto [c, d] : Chop(z0, z1)) out.ground.Add(art::Pavement(a, c, b, d));
}

bool FacesStreet(float at, const std::vector<float>& lines, float setback, float extent) {
  if (std::fabs(at) > extent - 0.5f) return true;
  return std::any_of(lines.begin(), lines.end(),
                     [&](float line) { return std::fabs(std::fabs(at - line) - setback) < 1; });
}

// Every building collider of the blocks, cut into lots that each become a building.
void DressBuildings(Layers& out, const platform::Scene& scene, const CityLayout& city) {
  const GameObject* blocks = scene.Find("City/Blocks", true);
  if (!blocks) return;
  const float setback = city.kerbOffset() + city.pavementWidth;
  for (const GameObject* building : blocks->children()) {
    const auto* box = building->GetComponent<platform::BoxCollider>();
    if (!box) continue;
    const Vec3 c = building->transform().position();
    const float x0 = c.x - box->size.x / 2, x1 = c.x + box->size.x / 2;
    const float z0 = c.z - box->size.z / 2, z1 = c.z + box->size.z / 2;
    const int nx = std::max(1, static_cast<int>(std::round((x1 - x0) / kLotSize)));
    const int nz = std::max(1, static_cast<int>(std::round((z1 - z0) / kLotSize)));
    for (int i = 0; i < nx; ++i)
      for (int j = 0; j < nz; ++j) {
        art::BuildingLot lot;
        lot.x0 = x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(nx);
        lot.x1 = x0 + (x1 - x0) * static_cast<float>(i + 1) / static_cast<float>(nx);
        lot.z0 = z0 + (z1 - z0) * static_cast<float>(j) / static_cast<float>(nz);
        lot.z1 = z0 + (z1 - z0) * static_cast<float>(j + 1) / static_cast<float>(nz);
        lot.seed = art::SeedAt(lot.x0, lot.z0);
        lot.street = {i == 0 && FacesStreet(lot.x0, city.avenues, setback, city.extent),
                      i == nx - 1 && FacesStreet(lot.x1, city.avenues, setback, city.extent),
                      j == 0 && FacesStreet(lot.z0, city.streets, setback, city.extent),
                      j == nz - 1 && FacesStreet(lot.z1, city.streets, setback, city.extent)};
        out.solid.Add(art::Building(lot));
        out.lit.Add(art::LitWindows(lot));
      }
  }
}

// The static obstacles as planters: a concrete trough with a shrub.
void DressObstacles(Layers& out, const CityLayout& city) {
  for (const CityObstacle& o : city.obstacles) {
    const float base = o.position.y - o.size.y / 2;
    Mesh planter = art::Moved(art::Box({o.size.x, o.size.y * 0.6f, o.size.z}, art::palette::kerb),
                              {o.position.x, base + o.size.y * 0.3f, o.position.z});
    const float bush = std::min(o.size.x, o.size.z) * 0.45f;
    art::Merge(planter,
               art::Moved(art::Ball(bush, 7, art::palette::foliage),
                          {o.position.x, base + o.size.y * 0.6f + bush * 0.6f, o.position.z}));
    out.solid.Add(planter);
  }
}

// Each tile of a layer as the object name it is drawn under and its shared mesh.
using TileMeshes = std::vector<std::pair<std::string, platform::MeshRef>>;
using Tiles = std::map<std::pair<int, int>, Mesh>;

// The lamps' light on what stands near them, taken after dark as a sign takes its own.
void BakeLampLight(Mesh& mesh, const platform::PointLights& lamps) {
  for (platform::MeshVertex& v : mesh.vertices)
    if (const float light = lamps.LightAt(v.position); light > 0) {
      platform::ui::Color c = v.color.color();
      c.a = std::max(0.0f, c.a - light);
      v.color = c;
    }
}

TileMeshes Shared(Tiles tiles, const std::string& layer,
                  const platform::PointLights* lamps = nullptr) {
  TileMeshes out;
  for (auto& [tile, mesh] : tiles) {
    std::string name = layer + "_" + std::to_string(tile.first) + "_" + std::to_string(tile.second);
    Mesh welded = art::Welded(mesh);
    mesh = {};  // the unwelded copy goes at once: a first load holds one town, not two
    if (lamps) BakeLampLight(welded, *lamps);
    out.emplace_back(name, art::Share(std::move(welded), name));
  }
  return out;
}

// What does not depend on the level: streets, pavements, buildings, planters, and every piece
// of furniture a pavement could hold.
struct Streets {
  std::uint64_t id;  // tells the furnishings made on these streets from others'
  platform::MeshRef grass;
  TileMeshes ground, litWindows;
  TileMeshes buildings;  // drawn as they are, beside each level's furniture tiles
  std::vector<Furniture> furniture;
};

// What the camera is pulled in front of, as a collider takes it: one corner per place.
struct ViewShape {
  std::vector<Vec3> corners;
  std::vector<int> triangles;
};
using ViewShapes = std::map<std::pair<int, int>, ViewShape>;

ViewShapes ShapesOf(Tiles tiles) {
  ViewShapes out;
  for (auto& [tile, mesh] : tiles) {
    for (platform::MeshVertex& v : mesh.vertices)
      v.normal = {};  // only the place matters to a collider
    const Mesh welded = art::Welded(mesh);
    mesh = {};
    ViewShape& shape = out[tile];
    for (const platform::MeshVertex& v : welded.vertices) shape.corners.push_back(v.position);
    shape.triangles.assign(welded.indices.begin(), welded.indices.end());
  }
  return out;
}

// What a level adds: the furniture its places leave standing.
struct Furnishings {
  TileMeshes solid, foliage, lampLights, lampPools;
  ViewShapes blockers;
  std::vector<Vec3> lamps;  // where each lamp's light comes from
};

// What a town's streets are made from: the same inputs make the same streets.
struct StreetInputs {
  CityLayout city;
  std::vector<Vec3> buildings;  // each building collider's centre, then its size
  bool operator==(const StreetInputs&) const = default;
};

struct FurnishingInputs {
  std::uint64_t streets;
  std::vector<Vec3> keepClear;
  bool operator==(const FurnishingInputs&) const = default;
};

std::vector<Vec3> BuildingBoxes(const platform::Scene& scene) {
  std::vector<Vec3> boxes;
  const GameObject* blocks = scene.Find("City/Blocks", true);
  if (!blocks) return boxes;
  for (const GameObject* building : blocks->children())
    if (const auto* box = building->GetComponent<platform::BoxCollider>()) {
      boxes.push_back(building->transform().position());
      boxes.push_back(box->size);
    }
  return boxes;
}

// A lamp's light on the wall of the building behind it, where one stands there.
void LightWalls(std::vector<Furniture>& furniture, const std::vector<Vec3>& buildings,
                const CityLayout& city) {
  static const platform::MeshRef wash = Piece(art::WallLight(6, 0.4f));
  const float behind = city.pavementWidth - kHalfStone - kLampSetback;
  auto standsAt = [&](Vec2 p) {
    for (std::size_t i = 0; i + 1 < buildings.size(); i += 2) {
      const Vec3 c = buildings[i], size = buildings[i + 1];
      if (std::fabs(p.x - c.x) < size.x / 2 && std::fabs(p.y - c.z) < size.z / 2) return true;
    }
    return false;
  };
  const std::size_t placed = furniture.size();
  for (std::size_t i = 0; i < placed; ++i) {
    if (!furniture[i].lamp) continue;
    const Furniture lamp = furniture[i];
    const float yaw = lamp.yaw * platform::kDegToRad;
    const Vec2 road{std::sin(yaw), std::cos(yaw)};
    const Vec2 wall{lamp.at.x - road.x * behind, lamp.at.z - road.y * behind};
    if (!standsAt({wall.x - road.x * 0.5f, wall.y - road.y * 0.5f})) continue;
    furniture.push_back(
        {&Layers::pools, wash, {wall.x, lamp.at.y, wall.y}, lamp.yaw, lamp.anchor, lamp.clearable});
  }
}

Streets MakeStreets(const platform::Scene& scene, const CityLayout& city, std::uint64_t id) {
  Layers layers;
  std::vector<Furniture> furniture;
  for (float x : city.avenues) DressStreet(layers, city, x, false, city.streets);
  for (float z : city.streets) DressStreet(layers, city, z, true, city.avenues);
  const float k = city.kerbOffset();
  for (auto [x0, x1] : Between(city.avenues, city.extent, k))
    for (auto [z0, z1] : Between(city.streets, city.extent, k))
      DressBlock(layers, furniture, city, x0, z0, x1, z1);
  DressBuildings(layers, scene, city);
  LightWalls(furniture, BuildingBoxes(scene), city);
  DressObstacles(layers, city);
  return {id,
          art::Share(art::Grass(city.extent + 300), "grass"),
          Shared(layers.ground.Release(), "Street"),
          Shared(layers.lit.Release(), "LitWindows"),
          Shared(layers.solid.Release(), "Buildings"),
          std::move(furniture)};
}

// A tree's trunk and crown, and the boxes round them that the camera sees.
void Plant(Layers& layers, const Furniture& spot) {
  const art::TreeModel tree = art::Tree(spot.treeSeed);
  const platform::Quat turn = platform::Quat::Euler(0, spot.yaw, 0);
  layers.solid.Add(art::Moved(tree.trunk, spot.at, turn));
  (tree.evergreen ? layers.solid : layers.foliage).Add(art::Moved(tree.crown, spot.at, turn));
  layers.blockers.Add(art::Moved(Blocker(tree.trunk), spot.at, turn));
  layers.blockers.Add(art::Moved(Blocker(tree.crown), spot.at, turn));
}

Furnishings FurnishStreets(const Streets& streets, const std::vector<Vec3>& keepClear) {
  static const Vec3 head = art::StreetLamp(kLampSetback + kHalfStone).head;
  Layers layers;
  std::vector<Vec3> lamps;
  for (const Furniture& piece : streets.furniture) {
    if (piece.clearable && NearAny(piece.anchor, keepClear, kClearOfPlaces)) continue;
    const platform::Quat turn = platform::Quat::Euler(0, piece.yaw, 0);
    if (piece.lamp) lamps.push_back(piece.at + turn * head);
    if (!piece.part)
      Plant(layers, piece);
    else
      (layers.*piece.layer).Add(art::Moved(*piece.part, piece.at, turn));
  }
  platform::PointLights lit;
  lit.SetPoints(lamps);
  return {Shared(layers.solid.Release(), "Furniture", &lit),
          Shared(layers.foliage.Release(), "Foliage", &lit),
          Shared(layers.lamps.Release(), "LampLights"),
          Shared(layers.pools.Release(), "LampPools"),
          ShapesOf(layers.blockers.Release()),
          std::move(lamps)};
}

// The last few made are kept: the menu's town and the level's, as a player goes back and forth;
// a level restarted dresses the same town, and every level of the city the same streets. Making
// the streets and buildings is most of a scene's load; furnishing them takes 10-15 ms, so only
// the furniture in use is kept: another scene's would hold megabytes of meshes, and their copies
// in the window, that nothing draws.
template <class Inputs, class Made, std::size_t kKept>
class Kept {
 public:
  template <class Make>
  const Made& Get(Inputs inputs, Make make) {
    for (const auto& [made, meshes] : kept_)
      if (made == inputs) return meshes;
    if (kept_.size() == kKept) kept_.pop_back();
    Made meshes = make();
    kept_.emplace_front(std::move(inputs), std::move(meshes));
    return kept_.front().second;
  }
  void Clear() { kept_.clear(); }

 private:
  std::deque<std::pair<Inputs, Made>> kept_;
};

Kept<StreetInputs, Streets, 2>& KeptStreets() {
  static Kept<StreetInputs, Streets, 2> kept;
  return kept;
}

Kept<FurnishingInputs, Furnishings, 1>& KeptFurnishings() {
  static Kept<FurnishingInputs, Furnishings, 1> kept;
  return kept;
}

const Streets& StreetsOf(const platform::Scene& scene, const CityLayout& city) {
  static std::uint64_t made = 0;
  return KeptStreets().Get({city, BuildingBoxes(scene)},
                           [&] { return MakeStreets(scene, city, ++made); });
}

const Furnishings& FurnishingsOf(const Streets& streets, const std::vector<Vec3>& keepClear) {
  return KeptFurnishings().Get({streets.id, keepClear},
                               [&] { return FurnishStreets(streets, keepClear); });
}

void Emit(platform::Scene& scene, GameObject& root, const TileMeshes& tiles,
          const platform::MaterialRef& material, bool shadows) {
  for (const auto& [name, mesh] : tiles) {
    GameObject& object = scene.CreateObject(name, &root);
    auto& drawn = object.AddComponent<platform::MeshRenderer>();
    drawn.model = name;
    drawn.mesh = mesh;
    drawn.material = material;
    drawn.castShadows = shadows;
  }
}

// Trees, lamp posts and signs stand in the camera's way, and in nobody else's.
void EmitBlockers(platform::Scene& scene, const ViewShapes& tiles) {
  GameObject& root = scene.CreateObject("ViewBlockers");
  for (const auto& [tile, blocker] : tiles) {
    GameObject& object = scene.CreateObject(
        "Tile_" + std::to_string(tile.first) + "_" + std::to_string(tile.second), &root);
    auto& shape = object.AddComponent<platform::MeshCollider>();
    shape.blocksViewOnly = true;
    shape.vertices = blocker.corners;
    shape.triangles = blocker.triangles;
  }
}

// Leaves and grass, whose colour follows the season.
platform::MaterialRef Foliage() {
  auto leaves = platform::MakeMaterial("foliage");
  leaves->foliage = true;
  return leaves;
}

}  // namespace

platform::MaterialRef LampLight() {
  auto light = platform::MakeMaterial("lamp_light");
  light->additive = true;
  light->nightEmission = {1.0f, 0.78f, 0.48f, 1};
  return light;
}

void ForgetDressedTowns() {
  KeptFurnishings().Clear();
  KeptStreets().Clear();
}

GameObject& DressCity(platform::Scene& scene, const CityLayout& city,
                      const std::vector<Vec3>& keepClear) {
  const Streets& streets = StreetsOf(scene, city);
  const Furnishings& furnished = FurnishingsOf(streets, keepClear);
  GameObject& root = scene.CreateObject("CityLooks");
  const auto material = platform::MakeMaterial("town");
  GameObject& grass = scene.CreateObject("Grass", &root);
  auto& field = grass.AddComponent<platform::MeshRenderer>();
  field.mesh = streets.grass;
  field.model = "grass";
  field.material = Foliage();
  field.castShadows = false;
  Emit(scene, root, streets.ground, material, false);
  Emit(scene, root, streets.buildings, material, true);
  Emit(scene, root, furnished.solid, material, true);
  Emit(scene, root, furnished.foliage, Foliage(), true);
  auto lamps = platform::MakeMaterial("street_lamps");
  lamps->nightEmission = {1.0f, 0.85f, 0.55f, 1};
  Emit(scene, root, furnished.lampLights, lamps, false);
  auto rooms = platform::MakeMaterial("lit_windows");
  rooms->nightEmission = {0.75f, 0.6f, 0.32f, 1};
  Emit(scene, root, streets.litWindows, rooms, false);
  Emit(scene, root, furnished.lampPools, LampLight(), false);
  // What passes under a lamp is lit by it.
  root.AddComponent<platform::PointLights>().SetPoints(furnished.lamps);
  EmitBlockers(scene, furnished.blockers);
  return root;
}

}  // namespace scenes
