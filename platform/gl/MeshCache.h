// GPU copies of the CPU meshes that mesh renderers hold: each mesh is uploaded once, the first
// time it is drawn, and released once no renderer holds it any more.
#pragma once

#include <map>
#include <memory>

#include "platform/gl/GlApi.h"
#include "platform/render/Mesh.h"

namespace platform::gl {

struct GpuModel {
  GLuint vao = 0, vertices = 0, indices = 0;
  GLsizei indexCount = 0;
  GLenum indexType = GL_UNSIGNED_INT;
  Vec3 center;                    // of the bounding sphere, in the mesh's frame
  float radius = 0;               // of the bounding sphere
  float lowest = 0, highest = 0;  // the mesh's extent along its own Y (dirt rises from below)
};

// Per instance: the model matrix, the colour, the emitted light and the surface extras.
struct Instance {
  float model[16];
  ui::Color color;
  // Its alpha says what the vertices' alpha is: 1, their opacity (see-through and added light);
  // 0, the light an opaque surface takes after dark (a sign's own, or the lamps' baked in).
  ui::Color emission;
  float dirt = 0, foliage = 0, wet = 0;
  float lamp = 0;  // 0..1: the lamps' light on the whole model, where it stands
};

class MeshCache {
 public:
  explicit MeshCache(const GlApi& gl) : gl_(gl) {}
  ~MeshCache();
  MeshCache(const MeshCache&) = delete;
  MeshCache& operator=(const MeshCache&) = delete;

  // The GPU copy of `mesh`, uploaded now when it is new; null for an empty mesh.
  const GpuModel* Get(const MeshRef& mesh);
  // Drops the copies of meshes nobody holds any more.
  void Sweep();
  // Points the instance attributes of `model` at `offset` bytes into the instance buffer.
  void BindInstances(const GpuModel& model, GLuint instanceBuffer, std::size_t offset) const;
  std::size_t size() const { return models_.size(); }

 private:
  struct Entry {
    std::weak_ptr<const Mesh> owner;
    GpuModel model;
  };
  GpuModel Upload(const Mesh& mesh);
  void Release(GpuModel& model);

  const GlApi& gl_;
  std::map<const Mesh*, Entry> models_;
};

}  // namespace platform::gl
