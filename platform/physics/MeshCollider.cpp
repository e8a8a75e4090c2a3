#include "platform/physics/MeshCollider.h"

#include <btBulletCollisionCommon.h>

#include <cstdint>
#include <cstring>
#include <deque>
#include <unordered_map>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"

namespace platform {
namespace {

// A triangle mesh with its bounding-volume tree, shared by every collider of the same corners.
struct SharedMesh {
  std::vector<btVector3> corners;  // three per triangle, scaled: what it was made of
  btTriangleMesh mesh;
  std::unique_ptr<btBvhTriangleMeshShape> shape;
  std::size_t triangles = 0;
};

std::uint64_t HashOf(const std::vector<btVector3>& corners) {
  std::uint64_t h = 0xcbf29ce484222325ull;
  for (const btVector3& v : corners)
    for (int axis = 0; axis < 3; ++axis) {
      std::uint32_t bits;
      std::memcpy(&bits, &v[axis], sizeof bits);
      h = (h ^ bits) * 0x100000001b3ull;
    }
  return h;
}

// Bit for bit, so that a shared shape is exactly the one the collider would have made.
bool Same(const std::vector<btVector3>& a, const std::vector<btVector3>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(btVector3)) == 0;
}

// A level's static meshes come back with every load of it (the ground, the view blockers):
// building their trees is most of a reload, so the last ones made stay, up to a budget.
class MeshShapes {
 public:
  std::shared_ptr<SharedMesh> Get(std::vector<btVector3> corners) {
    const std::uint64_t hash = HashOf(corners);
    auto [first, last] = made_.equal_range(hash);
    for (auto it = first; it != last; ++it)
      if (auto mesh = it->second.lock(); mesh && Same(mesh->corners, corners)) return Keep(mesh);
    auto mesh = std::make_shared<SharedMesh>();
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3)
      mesh->mesh.addTriangle(corners[i], corners[i + 1], corners[i + 2]);
    mesh->shape = std::make_unique<btBvhTriangleMeshShape>(&mesh->mesh, true);
    mesh->triangles = corners.size() / 3;
    mesh->corners = std::move(corners);
    std::erase_if(made_, [](const auto& entry) { return entry.second.expired(); });
    made_.emplace(hash, mesh);
    return Keep(mesh);
  }
  void Forget() { kept_.clear(); }

 private:
  static constexpr std::size_t kKeptTriangles = 40000;  // a few levels' worth

  std::shared_ptr<SharedMesh> Keep(const std::shared_ptr<SharedMesh>& mesh) {
    std::erase(kept_, mesh);
    kept_.push_front(mesh);
    std::size_t triangles = 0;
    for (std::size_t i = 0; i < kept_.size(); ++i) {
      triangles += kept_[i]->triangles;
      if (triangles > kKeptTriangles && i > 0) {
        kept_.resize(i);
        break;
      }
    }
    return mesh;
  }

  std::unordered_multimap<std::uint64_t, std::weak_ptr<SharedMesh>> made_;
  std::deque<std::shared_ptr<SharedMesh>> kept_;  // the most recently used first
};

MeshShapes& Shapes() {
  static MeshShapes shapes;
  return shapes;
}

}  // namespace

void MeshCollider::ForgetSharedShapes() {
  Shapes().Forget();
}

MeshCollider::MeshCollider() = default;
MeshCollider::~MeshCollider() = default;

void MeshCollider::AddQuad(float x0, float z0, float x1, float z1, float y) {
  int base = static_cast<int>(vertices.size());
  vertices.insert(vertices.end(), {{x0, y, z0}, {x1, y, z0}, {x1, y, z1}, {x0, y, z1}});
  // Wound so that the face points up.
  triangles.insert(triangles.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
}

std::shared_ptr<btCollisionShape> MeshCollider::CreateShape(Vec3 scale) const {
  auto vertex = [&](int i) {
    Vec3 v = vertices[static_cast<std::size_t>(i)];
    return btVector3(v.x * scale.x, v.y * scale.y, v.z * scale.z);
  };
  const int count = static_cast<int>(vertices.size());
  std::vector<btVector3> corners;
  corners.reserve(triangles.size());
  for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
    int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
    if (a < 0 || b < 0 || c < 0 || a >= count || b >= count || c >= count) {
      Log::Error("Mesh collider on '" + gameObject().name() +
                 "' has a triangle with a vertex index out of range; triangle skipped");
      continue;
    }
    corners.insert(corners.end(), {vertex(a), vertex(b), vertex(c)});
  }
  if (corners.empty()) return nullptr;
  std::shared_ptr<SharedMesh> mesh = Shapes().Get(std::move(corners));
  // The collider holds the whole shared mesh through its shape.
  return {mesh, mesh->shape.get()};
}

}  // namespace platform
