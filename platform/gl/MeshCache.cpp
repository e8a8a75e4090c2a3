#include "platform/gl/MeshCache.h"

#include <algorithm>
#include <cstddef>

namespace platform::gl {
namespace {

// Attribute slots shared with the model shaders.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kUv = 3, kModel = 4, kTint = 8,
                 kEmission = 9, kExtras = 10;

void* Offset(std::size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

}  // namespace

MeshCache::~MeshCache() {
  for (auto& [mesh, entry] : models_) Release(entry.model);
}

const GpuModel* MeshCache::Get(const MeshRef& mesh) {
  if (!mesh || mesh->indices.empty() || mesh->vertices.empty()) return nullptr;
  auto it = models_.find(mesh.get());
  // A new mesh may reuse the address of one that is gone.
  if (it != models_.end() && it->second.owner.expired()) {
    Release(it->second.model);
    models_.erase(it);
    it = models_.end();
  }
  if (it == models_.end()) it = models_.emplace(mesh.get(), Entry{mesh, Upload(*mesh)}).first;
  return &it->second.model;
}

void MeshCache::Sweep() {
  for (auto it = models_.begin(); it != models_.end();) {
    if (!it->second.owner.expired()) {
      ++it;
      continue;
    }
    Release(it->second.model);
    it = models_.erase(it);
  }
}

GpuModel MeshCache::Upload(const Mesh& mesh) {
  GpuModel model;
  Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  for (const MeshVertex& v : mesh.vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
           std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
            std::max(high.z, v.position.z)};
  }
  model.center = (low + high) * 0.5f;
  model.radius = Distance(low, high) * 0.5f;
  model.lowest = low.y;
  model.highest = high.y;
  // Indices past the vertex list would read outside the buffer: they draw nothing instead.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t* t = &mesh.indices[i];
    if (t[0] < count && t[1] < count && t[2] < count) indices.insert(indices.end(), t, t + 3);
  }
  model.indexCount = static_cast<GLsizei>(indices.size());

  gl_.glGenVertexArrays(1, &model.vao);
  gl_.glGenBuffers(1, &model.vertices);
  gl_.glGenBuffers(1, &model.indices);
  gl_.glBindVertexArray(model.vao);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, model.vertices);
  gl_.glBufferData(GL_ARRAY_BUFFER, mesh.vertices.size() * sizeof(MeshVertex), mesh.vertices.data(),
                   GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
  auto attribute = [&](GLuint slot, int size, std::size_t offset) {
    gl_.glEnableVertexAttribArray(slot);
    gl_.glVertexAttribPointer(slot, size, GL_FLOAT, GL_FALSE, stride, Offset(offset));
  };
  attribute(kPosition, 3, offsetof(MeshVertex, position));
  attribute(kNormal, 3, offsetof(MeshVertex, normal));
  attribute(kColor, 4, offsetof(MeshVertex, color));
  attribute(kUv, 2, offsetof(MeshVertex, uv));
  for (GLuint slot = kModel; slot <= kExtras; ++slot) {
    gl_.glEnableVertexAttribArray(slot);
    gl_.glVertexAttribDivisor(slot, 1);
  }
  gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.indices);
  gl_.glBufferData(GL_ELEMENT_ARRAY_BUFFER, indices.size() * sizeof(std::uint32_t), indices.data(),
                   GL_STATIC_DRAW);
  gl_.glBindVertexArray(0);
  return model;
}

void MeshCache::BindInstances(const GpuModel& model, GLuint instanceBuffer,
                              std::size_t offset) const {
  gl_.glBindVertexArray(model.vao);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
  const auto stride = static_cast<GLsizei>(sizeof(Instance));
  for (GLuint column = 0; column < 4; ++column)
    gl_.glVertexAttribPointer(kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              Offset(offset + column * 4 * sizeof(float)));
  gl_.glVertexAttribPointer(kTint, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(offset + offsetof(Instance, color)));
  gl_.glVertexAttribPointer(kEmission, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(offset + offsetof(Instance, emission)));
  gl_.glVertexAttribPointer(kExtras, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(offset + offsetof(Instance, dirt)));
}

void MeshCache::Release(GpuModel& model) {
  if (model.vertices) gl_.glDeleteBuffers(1, &model.vertices);
  if (model.indices) gl_.glDeleteBuffers(1, &model.indices);
  if (model.vao) gl_.glDeleteVertexArrays(1, &model.vao);
  model = {};
}

}  // namespace platform::gl
