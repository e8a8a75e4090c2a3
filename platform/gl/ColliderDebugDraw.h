// The debug view (`--debug-draw`): every active collider as a flat-coloured shape in the pose
// of its object, trigger zones see-through, and the vehicles' wheels, over the drawn scene.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/Primitives.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Widget.h"

namespace platform::gl {

class ColliderDebugDraw {
 public:
  explicit ColliderDebugDraw(const GlApi& gl) : gl_(gl), program_(gl) {}
  ~ColliderDebugDraw();
  ColliderDebugDraw(const ColliderDebugDraw&) = delete;
  ColliderDebugDraw& operator=(const ColliderDebugDraw&) = delete;

  bool Init(std::string& error);
  void Draw(Engine& engine, const Mat4& viewProjection, Vec3 eye);

 private:
  struct GpuMesh {
    GLuint vao = 0, vbo = 0;
    int count = 0;
  };
  struct CachedMesh {
    Handle<MeshCollider> owner;
    std::size_t triangles = 0;
    GpuMesh mesh;
  };
  struct Item {
    const GpuMesh* mesh;
    Mat4 model;
    ui::Color color;
  };

  GpuMesh Upload(const MeshData& data);
  void Release(GpuMesh& mesh);
  const GpuMesh& CapsuleMesh(float radius, float height);
  const GpuMesh& MeshOf(MeshCollider& collider);
  void CollectColliders(Engine& engine);
  void CollectWheels(Engine& engine);
  static void SortFarthestFirst(std::vector<Item>& items, Vec3 eye);
  void DrawItems(const std::vector<Item>& items, const Mat4& viewProjection);

  const GlApi& gl_;
  ShaderProgram program_;
  GLint mvp_ = -1, model_ = -1, color_ = -1;
  GpuMesh cube_, sphere_, cylinder_;
  std::map<std::pair<int, int>, GpuMesh> capsules_;  // by radius and height in centimetres
  std::map<const MeshCollider*, CachedMesh> meshes_;
  std::vector<Item> shapes_;  // all see-through, farthest first
};

}  // namespace platform::gl
