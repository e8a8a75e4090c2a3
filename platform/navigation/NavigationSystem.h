// The walkable surface of the current scene on Recast (build) and Detour (queries). Built from
// the static, solid colliders of a NavMeshSurface's object and children; builds of the same
// geometry are cached for the run, so reloading a level does not carve it again, and may be
// baked into a file, so that a new run does not carve it either.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Math.h"
#include "platform/navigation/NavMeshBuildSettings.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace platform {

// Level geometry as a triangle soup in world space.
struct NavGeometry {
  std::vector<float> vertices;  // x, y, z per vertex
  std::vector<int> triangles;   // three indices per triangle
  void AddTriangle(Vec3 a, Vec3 b, Vec3 c);
};

class NavigationSystem final : public EngineSystem {
 public:
  explicit NavigationSystem(Engine& engine);
  ~NavigationSystem() override;

  // Carves the surface, or reads it from `bakeFile` when that holds the surface of this very
  // geometry (and bakes it there otherwise); false (with one error line) when nothing walkable
  // came out.
  bool Build(const NavGeometry& geometry, const NavMeshBuildSettings& settings,
             const std::filesystem::path& bakeFile = {});
  bool hasMesh() const { return current_ != nullptr; }
  void Clear() { current_.reset(); }
  // Carvings done so far in this run (cache hits and bakes read excluded), for tests and
  // diagnostics.
  static std::size_t buildsDone();
  // Forgets the surfaces of this run, so that the next build is a first one; for tests and
  // benchmarks of a first load.
  static void ForgetBuilds();

  // The nearest point of the surface within `reach` metres; false when there is none.
  bool SamplePosition(Vec3 near, Vec3& onSurface, float reach = 2) const;
  // Corner points of the straight path, start and end included; empty when unreachable.
  std::vector<Vec3> FindPath(Vec3 from, Vec3 to) const;

  void SceneEnding(Scene& scene) override;

  struct Mesh;

 private:
  // Detour allocates the query with its own allocator, so it must free it too.
  struct QueryDeleter {
    void operator()(dtNavMeshQuery* query) const;
  };
  std::shared_ptr<const Mesh> current_;
  std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
};

}  // namespace platform
