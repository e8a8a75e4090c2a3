// Draws the 3D scene as flat-coloured, lit shapes: every active collider in the pose of its
// object, models without a collider as boxes, vehicles' wheels, the line renderers as ribbons, and
// the sprite renderers as flat cards, seen from the main camera (or, without one, from behind the
// object tagged "Player").
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "platform/core/Engine.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/Primitives.h"
#include "platform/gl/SceneView.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/physics/MeshCollider.h"
#include "platform/ui/Widget.h"

namespace platform::gl {

class SceneRenderer {
 public:
  explicit SceneRenderer(const GlApi& gl) : gl_(gl), program_(gl) {}
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  void Draw(Engine& engine, Vec2 viewport);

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
  void Refill(GpuMesh& mesh, const MeshData& data);
  void Release(GpuMesh& mesh);
  const GpuMesh& CapsuleMesh(float radius, float height);
  const GpuMesh& MeshOf(MeshCollider& collider);
  void CollectColliders(Engine& engine);
  void CollectModels(Engine& engine);
  void CollectLines(Engine& engine);
  void CollectSprites(Engine& engine);
  void CollectWheels(Engine& engine);
  static void SortFarthestFirst(std::vector<Item>& items, Vec3 eye);
  void DrawItems(const std::vector<Item>& items, const Mat4& viewProjection, bool lit);

  const GlApi& gl_;
  ShaderProgram program_;
  GLint mvp_ = -1, model_ = -1, color_ = -1, lit_ = -1;
  GpuMesh cube_, sphere_, card_, cylinder_;
  std::map<std::pair<int, int>, GpuMesh> capsules_;  // by radius and height in centimetres
  std::map<const MeshCollider*, CachedMesh> meshes_;
  std::vector<Item> solids_, translucent_, unlit_;
  std::vector<GpuMesh> ribbons_;  // refilled every frame, one per line renderer
};

}  // namespace platform::gl
