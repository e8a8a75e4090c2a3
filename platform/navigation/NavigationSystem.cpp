/*
 * Turns level triangles into a Detour surface and answers position and path queries on it. Build
 * looks for the geometry's key in the cache of this run, then in the bake file, and carves with
 * Recast when both miss; a carved surface is then written to the bake file if one is named. The
 * cache and the build counter are shared by all NavigationSystem objects, while each object holds
 * its current surface and a query that points into it. Queries give false or an empty path until a
 * Build has succeeded, and again after the scene ends.
 */
#include "platform/navigation/NavigationSystem.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <list>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/navigation/NavMeshBake.h"
#include "platform/navigation/NavMeshBudget.h"

namespace platform {
namespace {

// Sizes the fixed arrays in FindPath, for polygons and for corners alike; a longer route is cut
// off there.
constexpr int kMaxPathPolys = 512;
constexpr int kMaxNodes = 4096;
constexpr std::size_t kCachedBuilds = 4;
constexpr unsigned short kWalkFlag = 1;
// How far from the surface a start or destination may be and still count as on it.
constexpr float kReach[3] = {4, 8, 4};

// Goes up after a successful carving, not for cache hits or bakes read.
std::size_t g_builds = 0;

// Recast and Detour objects must go back through their own free functions; the overload is picked
// by pointer type, so one deleter serves all of them.
struct RecastDeleter {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};
template <class T>
using Owned = std::unique_ptr<T, RecastDeleter>;

rcConfig ConfigFor(const NavGeometry& g, const NavMeshBuildSettings& s) {
  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast wants whole cells. Height and radius round up and climb rounds down, so the surface
  // does not promise more room or reach than the agent has. With the default settings, 1.8 / 0.2
  // gives 9 cells of height, 0.4 / 0.2 gives 2 of climb, and 0.4 / 0.5 gives 1 of radius.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(12 / cfg.cs);
  cfg.maxSimplificationError = 1.3f;
  cfg.minRegionArea = 8 * 8;
  cfg.mergeRegionArea = 20 * 20;
  cfg.maxVertsPerPoly = DT_VERTS_PER_POLYGON;
  cfg.detailSampleDist = cfg.cs * 6;
  cfg.detailSampleMaxError = cfg.ch;
  // The bounds start from the first vertex, so the geometry must not be empty; Build refuses it
  // before coming here.
  rcCalcBounds(g.vertices.data(), static_cast<int>(g.vertices.size() / 3), cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  return cfg;
}

}  // namespace

struct NavigationSystem::Mesh {
  Owned<dtNavMesh> nav;
};

namespace {

// Recast's pipeline: voxelise the walkable triangles, erode by the agent radius, partition into
// regions, trace them into polygons, and hand those to Detour. Detour's data, or empty.
std::vector<unsigned char> Carve(const NavGeometry& g, const NavMeshBuildSettings& s,
                                 std::string& failure) {
  rcContext ctx(false);
  rcConfig cfg = ConfigFor(g, s);
  // Checked before any grid is allocated. Only the x and z extents count: at 0.5 m cells, a square
  // of 1023.5 m makes 2048 by 2048 cells, which at 64 bytes each is exactly the 256 MB budget and
  // still passes.
  const std::size_t bytes =
      NavMeshCarveBytes(cfg.bmax[0] - cfg.bmin[0], cfg.bmax[2] - cfg.bmin[2], s);
  if (bytes > kNavMeshBudgetBytes)
    return failure = "the level needs about " + std::to_string(bytes >> 20) +
                     " MB to carve, over the budget of " +
                     std::to_string(kNavMeshBudgetBytes >> 20) + " MB",
           std::vector<unsigned char>{};
  const float* verts = g.vertices.data();
  const int nv = static_cast<int>(g.vertices.size() / 3);
  const int nt = static_cast<int>(g.triangles.size() / 3);

  Owned<rcHeightfield> solid(rcAllocHeightfield());
  if (!rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return failure = "the level is too large for one surface", std::vector<unsigned char>{};
  // Zero means not walkable, and the marking below changes only triangles within the slope limit.
  // Steeper ones are still rasterized, so they stand as obstacles.
  std::vector<unsigned char> areas(static_cast<std::size_t>(nt), 0);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts, nv, g.triangles.data(), nt,
                          areas.data());
  rcRasterizeTriangles(&ctx, verts, nv, g.triangles.data(), areas.data(), nt, *solid,
                       cfg.walkableClimb);
  // This filter can make spans walkable again, so it runs before the two that only take
  // walkability away.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  Owned<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return failure = "the walkable layer could not be built", std::vector<unsigned char>{};
  // The later steps read the compact form, so freeing the first grid here lowers the peak memory.
  solid.reset();
  // Pulls the edge of the surface back from walls and drops by the agent's radius, so that paths
  // can treat the agent as a point.
  rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf);
  // The region step below floods outward using these distances, so they must be built first.
  rcBuildDistanceField(&ctx, *chf);
  rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea);

  Owned<rcContourSet> contours(rcAllocContourSet());
  rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours);
  Owned<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly) || poly->npolys == 0)
    return failure = "no walkable area", std::vector<unsigned char>{};
  Owned<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail);
  // Detour's default filter passes only polygons with a flag set; without this step the queries
  // would find nothing.
  for (int i = 0; i < poly->npolys; ++i)
    poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // These pointers borrow from `poly` and `detail`, which must stay alive until
  // dtCreateNavMeshData has packed them into its own block.
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Detour takes the agent's sizes in metres here, not in the cell counts that `cfg` holds.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  std::memcpy(params.bmin, poly->bmin, sizeof params.bmin);
  std::memcpy(params.bmax, poly->bmax, sizeof params.bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int size = 0;
  if (!dtCreateNavMeshData(&params, &data, &size))
    return failure = "too many polygons for one surface", std::vector<unsigned char>{};
  // The block comes from Detour's allocator, so it is copied into a vector and given back with
  // dtFree.
  std::vector<unsigned char> out(data, data + size);
  dtFree(data);
  return out;
}

// The surface of Detour's data, freshly carved or read from a bake; null when Detour refuses it.
std::shared_ptr<const NavigationSystem::Mesh> MeshOf(const std::vector<unsigned char>& data) {
  // The mesh will own and free its block, so it gets a copy from Detour's allocator. The caller's
  // vector stays intact, and CarveAndBake can still write it to the file.
  auto* copy = static_cast<unsigned char*>(dtAlloc(static_cast<int>(data.size()), DT_ALLOC_PERM));
  if (!copy) return nullptr;
  std::memcpy(copy, data.data(), data.size());
  auto mesh = std::make_shared<NavigationSystem::Mesh>();
  mesh->nav.reset(dtAllocNavMesh());
  if (dtStatusFailed(mesh->nav->init(copy, static_cast<int>(data.size()), DT_TILE_FREE_DATA))) {
    // After a failed init the mesh has not taken over the block, so it is freed here.
    dtFree(copy);
    return nullptr;
  }
  return mesh;
}

// Builds of the run, newest first, so that reloading a level reuses its surface.
struct CacheEntry {
  std::uint64_t key;
  std::shared_ptr<const NavigationSystem::Mesh> mesh;
};
// Entries keep their surfaces alive after a scene ends, which is what lets a reload find them.
std::list<CacheEntry>& Cache() {
  static std::list<CacheEntry> cache;
  return cache;
}

std::string Quoted(const std::filesystem::path& file) {
  return "'" + file.string() + "'";
}

// The baked surface, when the file holds one of this geometry; one line when it does not.
std::shared_ptr<const NavigationSystem::Mesh> FromBake(const std::filesystem::path& file,
                                                       std::uint64_t key) {
  std::string why;
  std::vector<unsigned char> data = ReadNavMeshBake(file, key, why);
  auto mesh = data.empty() ? nullptr : MeshOf(data);
  // The file passed its own checks but Detour did not accept the contents, so `why` is still empty
  // and is filled in here.
  if (!data.empty() && !mesh) why = "Detour refused it";
  if (mesh) return mesh;
  const std::string line = "Walkable surface " + Quoted(file) + " not used (" + why +
                           "): carving it again and baking it there";
  // A missing file is normal on a first run and is just noted; one that exists but cannot be used
  // deserves a warning.
  if (std::filesystem::exists(file))
    Log::Warning(line);
  else
    Log::Info(line);
  return nullptr;
}

std::shared_ptr<const NavigationSystem::Mesh> CarveAndBake(const NavGeometry& geometry,
                                                           const NavMeshBuildSettings& settings,
                                                           const std::filesystem::path& file,
                                                           std::uint64_t key) {
  std::string failure;
  std::vector<unsigned char> data = Carve(geometry, settings, failure);
  auto mesh = data.empty() ? nullptr : MeshOf(data);
  if (!data.empty() && !mesh) failure = "Detour refused the surface";
  if (!mesh) {
    Log::Error("Navigation surface not built: " + failure);
    return nullptr;
  }
  ++g_builds;
  std::string why;
  // Failing to write the bake costs a warning and nothing more: the surface in memory is good for
  // this run.
  if (!file.empty() && !WriteNavMeshBake(file, key, data, why))
    Log::Warning("Walkable surface not baked to " + Quoted(file) + ": " + why);
  return mesh;
}

}  // namespace

// Each triangle brings its own three vertices, even where neighbours touch: the second call starts
// at base 3 and adds indices 3, 4 and 5.
void NavGeometry::AddTriangle(Vec3 a, Vec3 b, Vec3 c) {
  int base = static_cast<int>(vertices.size() / 3);
  for (Vec3 v : {a, b, c}) vertices.insert(vertices.end(), {v.x, v.y, v.z});
  triangles.insert(triangles.end(), {base, base + 1, base + 2});
}

void NavigationSystem::QueryDeleter::operator()(dtNavMeshQuery* query) const {
  dtFreeNavMeshQuery(query);
}

NavigationSystem::NavigationSystem(Engine& /*engine*/) {}
NavigationSystem::~NavigationSystem() = default;

std::size_t NavigationSystem::buildsDone() {
  return g_builds;
}

// A surface in use survives this through the system's own shared pointer, and bake files stay on
// disk.
void NavigationSystem::ForgetBuilds() {
  Cache().clear();
}

bool NavigationSystem::Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
                             const std::filesystem::path& bakeFile) {
  // The query points into the surface, so it goes first. Dropping both at the start also means
  // that a failed build leaves no old surface behind to answer queries.
  query_.reset();
  current_.reset();
  if (geometry.triangles.empty()) {
    Log::Error("Navigation surface not built: no walkable geometry");
    return false;
  }
  const std::uint64_t key = NavGeometryHash(geometry, settings);
  auto& cache = Cache();
  auto hit = std::find_if(cache.begin(), cache.end(), [&](const auto& e) { return e.key == key; });
  if (hit != cache.end()) {
    // Moves the entry to the front without copying it, so the front holds the wanted surface in
    // both branches.
    cache.splice(cache.begin(), cache, hit);
  } else {
    auto mesh = bakeFile.empty() ? nullptr : FromBake(bakeFile, key);
    // An unusable bake falls through to carving, which also replaces the file.
    if (!mesh) mesh = CarveAndBake(geometry, settings, bakeFile, key);
    if (!mesh) return false;
    cache.push_front({key, std::move(mesh)});
    // Drops the least recently used surface once a fifth one is added.
    if (cache.size() > kCachedBuilds) cache.pop_back();
  }
  current_ = cache.front().mesh;
  query_.reset(dtAllocNavMeshQuery());
  query_->init(current_->nav.get(), kMaxNodes);
  return true;
}

// `onSurface` is also written when the nearest point proves too far away, so callers should use it
// only after true.
bool NavigationSystem::SamplePosition(Vec3 near, Vec3& onSurface, float reach) const {
  if (!query_) return false;
  dtQueryFilter filter;
  const float center[3] = {near.x, near.y, near.z};
  const float extents[3] = {reach, reach, reach};
  dtPolyRef ref = 0;
  float point[3];
  // Detour reports success even when the box holds no polygon; the zero reference tells the two
  // cases apart.
  if (dtStatusFailed(query_->findNearestPoly(center, extents, &filter, &ref, point)) || !ref)
    return false;
  onSurface = {point[0], point[1], point[2]};
  // The search covers a box, whose corners lie farther away than `reach`: about 3.46 m for a reach
  // of 2. This test trims it to a sphere.
  return Distance(onSurface, near) <= reach;
}

std::vector<Vec3> NavigationSystem::FindPath(Vec3 from, Vec3 to) const {
  if (!query_) return {};
  dtQueryFilter filter;
  const float a[3] = {from.x, from.y, from.z};
  const float b[3] = {to.x, to.y, to.z};
  dtPolyRef startRef = 0, endRef = 0;
  float start[3], end[3];
  // The references start at zero and stay so when nothing is within reach, so they are tested
  // instead of the returned status.
  query_->findNearestPoly(a, kReach, &filter, &startRef, start);
  query_->findNearestPoly(b, kReach, &filter, &endRef, end);
  if (!startRef || !endRef) return {};

  dtPolyRef polys[kMaxPathPolys];
  int count = 0;
  // If the destination cannot be reached, Detour gives the polygons towards the closest one it
  // found, so the last entry may differ from `endRef`.
  query_->findPath(startRef, endRef, start, end, &filter, polys, &count, kMaxPathPolys);
  if (count == 0) return {};
  // An unreachable destination leads to the nearest reachable point instead.
  if (polys[count - 1] != endRef) query_->closestPointOnPoly(polys[count - 1], b, end, nullptr);

  float corners[kMaxPathPolys * 3];
  int n = 0;
  // Pulls the path tight through the polygon corridor, leaving the points where it turns. `n`
  // stays 0 on failure, which gives an empty result.
  query_->findStraightPath(start, end, polys, count, corners, nullptr, nullptr, &n, kMaxPathPolys);
  std::vector<Vec3> out;
  out.reserve(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    out.push_back({corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]});
  return out;
}

// The cache still holds the surface, so loading the same level again needs no carving.
void NavigationSystem::SceneEnding(Scene& /*scene*/) {
  query_.reset();
  current_.reset();
}

}  // namespace platform
