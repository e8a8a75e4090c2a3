/*
 * Keeps one GPU copy per CPU mesh, keyed by the mesh's address and watched through a weak pointer,
 * so the cache never keeps a mesh alive. Get uploads a mesh on first use: it packs the vertices,
 * drops bad triangles and records the fixed attributes in a vertex array. BindInstances then
 * points the per-instance attributes at a batch, which has to happen before an instanced draw.
 * Uploading, sweeping and destruction all call GL, so the context must be current for them.
 */
#include "platform/gl/MeshCache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace platform::gl {
namespace {

// Attribute slots shared with the model shaders.
constexpr GLuint kPosition = 0, kNormal = 1, kColor = 2, kModel = 4, kTint = 8, kEmission = 9,
                 kExtras = 10;

// With a buffer bound, GL takes this pointer argument as a byte offset into it.
void* Offset(std::size_t bytes) {
  return reinterpret_cast<void*>(bytes);
}

// What the model shaders read of a vertex, in 20 bytes instead of the CPU mesh's 28: the normal
// in 10-bit signed fixed point (renormalised in the shader). The software renderer keeps every
// buffer in main memory, so this is most of the city's share of it.
struct GpuVertex {
  Vec3 position;
  std::uint32_t normal = 0;  // x, y, z in 10 bits each from the lowest, as GL_INT_2_10_10_10_REV
  VertexColor color;
};
static_assert(sizeof(GpuVertex) == 20);

std::uint32_t Snorm10(float v) {
  // 1 becomes 511 and -1 becomes -511, which the mask cuts to 0x201; without the mask the sign
  // bits would spill into the neighbouring components.
  const auto q = static_cast<std::int32_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 511));
  return static_cast<std::uint32_t>(q) & 0x3ffu;
}

std::vector<GpuVertex> Pack(const std::vector<MeshVertex>& vertices) {
  std::vector<GpuVertex> out(vertices.size());
  for (std::size_t i = 0; i < vertices.size(); ++i) {
    const MeshVertex& v = vertices[i];
    out[i].position = v.position;
    // The top two bits stay zero. A normal of (0, 1, 0) packs to 511 << 10, or 0x7FC00.
    out[i].normal = Snorm10(v.normal.x) | Snorm10(v.normal.y) << 10 | Snorm10(v.normal.z) << 20;
    out[i].color = v.color;
  }
  return out;
}

// Indices in as few bytes as the vertex count allows.
template <class Index>
void UploadIndices(const GlApi& gl, const std::vector<std::uint32_t>& indices) {
  // Narrowing loses nothing, as Upload has dropped every index at or past the vertex count and
  // picks 16 bits only where the rest fit.
  const std::vector<Index> narrow(indices.begin(), indices.end());
  gl.glBufferData(GL_ELEMENT_ARRAY_BUFFER, narrow.size() * sizeof(Index), narrow.data(),
                  GL_STATIC_DRAW);
}

}  // namespace

// Runs through gl_, so the function table must outlive the cache.
MeshCache::~MeshCache() {
  for (auto& [mesh, entry] : models_) Release(entry.model);
}

// The pointer stays good while other meshes are added, since map nodes don't move, but not past
// the release of its entry. A mesh changed after its upload is not uploaded again.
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
  // The key of an expired entry is a dangling address; it is only compared, never followed.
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
  // Start values that the first vertex replaces; Get has already turned away meshes without
  // vertices.
  Vec3 low{1e30f, 1e30f, 1e30f}, high{-1e30f, -1e30f, -1e30f};
  for (const MeshVertex& v : mesh.vertices) {
    low = {std::min(low.x, v.position.x), std::min(low.y, v.position.y),
           std::min(low.z, v.position.z)};
    high = {std::max(high.x, v.position.x), std::max(high.y, v.position.y),
            std::max(high.z, v.position.z)};
  }
  model.center = (low + high) * 0.5f;
  // Half the diagonal of the bounding box, so the sphere holds every vertex but may be looser than
  // needed: a 2 x 2 x 2 cube gets about 1.73.
  model.radius = Distance(low, high) * 0.5f;
  model.lowest = low.y;
  model.highest = high.y;
  // Indices past the vertex list would read outside the buffer: they draw nothing instead.
  std::vector<std::uint32_t> indices;
  indices.reserve(mesh.indices.size());
  const auto count = static_cast<std::uint32_t>(mesh.vertices.size());
  // A trailing one or two indices are left out, and one bad index drops its whole triangle so that
  // the others stay aligned.
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    const std::uint32_t* t = &mesh.indices[i];
    if (t[0] < count && t[1] < count && t[2] < count) indices.insert(indices.end(), t, t + 3);
  }
  model.indexCount = static_cast<GLsizei>(indices.size());

  gl_.glGenVertexArrays(1, &model.vao);
  gl_.glGenBuffers(1, &model.vertices);
  gl_.glGenBuffers(1, &model.indices);
  // Bound before the rest because the vertex array records the attribute setup and the index
  // buffer binding that follow.
  gl_.glBindVertexArray(model.vao);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, model.vertices);
  const std::vector<GpuVertex> packed = Pack(mesh.vertices);
  gl_.glBufferData(GL_ARRAY_BUFFER, packed.size() * sizeof(GpuVertex), packed.data(),
                   GL_STATIC_DRAW);
  const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
  gl_.glEnableVertexAttribArray(kPosition);
  gl_.glVertexAttribPointer(kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                            Offset(offsetof(GpuVertex, position)));
  gl_.glEnableVertexAttribArray(kNormal);
  // GL accepts this packed type only with four components, though the fourth carries nothing here.
  gl_.glVertexAttribPointer(kNormal, 4, GL_INT_2_10_10_10_REV, GL_TRUE, stride,
                            Offset(offsetof(GpuVertex, normal)));
  gl_.glEnableVertexAttribArray(kColor);
  gl_.glVertexAttribPointer(kColor, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            Offset(offsetof(GpuVertex, color)));
  // Slots 4 to 7 hold the matrix columns, then come tint, emission and extras. A divisor of 1
  // advances them once per instance; their pointers are set in BindInstances.
  for (GLuint slot = kModel; slot <= kExtras; ++slot) {
    gl_.glEnableVertexAttribArray(slot);
    gl_.glVertexAttribDivisor(slot, 1);
  }
  gl_.glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, model.indices);
  // 65536 vertices still fit, as their highest index is 65535. Above that, indexType keeps its
  // 32-bit default.
  if (count <= 0x10000) {
    UploadIndices<std::uint16_t>(gl_, indices);
    model.indexType = GL_UNSIGNED_SHORT;
  } else {
    UploadIndices<std::uint32_t>(gl_, indices);
  }
  // Unbound so that a later index buffer binding can't replace the one recorded in this model.
  gl_.glBindVertexArray(0);
  return model;
}

// GL 3.3 draws have no base instance, so a batch that starts at instance 10 is reached by an
// offset of 10 * sizeof(Instance). The vertex array is left bound for the draw.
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
  // Reads dirt, foliage, wet and lamp as one vector, so these four must stay adjacent and in this
  // order.
  gl_.glVertexAttribPointer(kExtras, 4, GL_FLOAT, GL_FALSE, stride,
                            Offset(offset + offsetof(Instance, dirt)));
}

void MeshCache::Release(GpuModel& model) {
  if (model.vertices) gl_.glDeleteBuffers(1, &model.vertices);
  if (model.indices) gl_.glDeleteBuffers(1, &model.indices);
  if (model.vao) gl_.glDeleteVertexArrays(1, &model.vao);
  // Zeroed names make a second release do nothing.
  model = {};
}

}  // namespace platform::gl
