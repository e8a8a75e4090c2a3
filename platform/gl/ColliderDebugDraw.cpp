/*
 * Turns colliders and wheels into a list of items, each a mesh pointer, a model matrix and a
 * colour, and draws that list blended over the scene. Draw rebuilds the list on each call:
 * collect, sort by distance, then draw. The meshes live on the GPU between calls: three shared
 * unit shapes, capsules cached by size and mesh colliders cached by address. Items point into
 * those members and maps, so cached entries may be erased only while the list holds no pointer to
 * them. Init has to succeed before the first Draw.
 */
#include "platform/gl/ColliderDebugDraw.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/Palette.h"
#include "platform/gl/SceneView.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/vehicle/VehicleController.h"

namespace platform::gl {
namespace {

constexpr const char* kVertex = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 mvp;
uniform mat4 model;
out vec3 vNormal;
void main() {
  vNormal = mat3(model) * normal;
  gl_Position = mvp * vec4(position, 1.0);
}
)";

// Taking the absolute value of the dot product lights both sides of a face alike, which suits
// drawing with culling off. Brightness runs from 0.5 for a face edge-on to the sun up to 1 for one
// square to it.
constexpr const char* kFragment = R"(
in vec3 vNormal;
uniform vec4 color;
out vec4 fragColor;
void main() {
  vec3 sun = normalize(vec3(0.4, 0.85, -0.35));
  float light = 0.5 + 0.5 * abs(dot(normalize(vNormal), sun));
  fragColor = vec4(color.rgb * light, color.a);
}
)";

constexpr ui::Color kTyre{0.12f, 0.12f, 0.13f, 0.55f};
constexpr float kTyreWidth = 0.45f;  // metres
constexpr float kTriggerAlpha = 0.22f;
// Shapes over the drawn models stay see-through, so the debug view shows both.
constexpr float kShapeAlpha = 0.55f;

// A material's own colour wins over the palette once it is set; names pick the rest.
ui::Color SurfaceOf(const GameObject& object) {
  const auto* renderer = object.GetComponent<MeshRenderer>();
  const Material* material = renderer ? renderer->material.get() : nullptr;
  // White counts as "no colour set", so a white material falls through to the palette.
  if (material && !(material->color == ui::Color::White())) return material->color;
  std::string name = material ? material->name : std::string();
  if (material && material->mainTexture) name += " " + material->mainTexture->name;
  if (renderer) name += " " + renderer->model;
  // The object tagged "Player" may be the bus's root while colliders sit on its children.
  std::string tag = object.tag();
  // Climbs from the object itself to the nearest ancestor with a tag; without one the tag stays
  // "Untagged".
  for (const GameObject* o = &object; o && tag == "Untagged"; o = o->parent()) tag = o->tag();
  return SurfaceColor(name, tag, object.name());
}

}  // namespace

// See-through shapes blend correctly only when the far ones are drawn first.
void ColliderDebugDraw::SortFarthestFirst(std::vector<Item>& items, Vec3 eye) {
  auto distance = [eye](const Item& item) {
    // Elements 12 to 14 of the column-major matrix are its translation, so a shape is ranked by
    // its origin and not by its nearest point.
    return Distance(eye, {item.model.m[12], item.model.m[13], item.model.m[14]});
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return distance(a) > distance(b); });
}

// Deletes GL objects, so the GL context must still be current here. Release skips zero names,
// which makes this work even when Init failed or never ran.
ColliderDebugDraw::~ColliderDebugDraw() {
  Release(cube_);
  Release(sphere_);
  Release(cylinder_);
  for (auto& [key, mesh] : capsules_) Release(mesh);
  for (auto& [key, cached] : meshes_) Release(cached.mesh);
}

bool ColliderDebugDraw::Init(std::string& error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  mvp_ = program_.Uniform("mvp");
  model_ = program_.Uniform("model");
  color_ = program_.Uniform("color");
  cube_ = Upload(UnitCube());
  sphere_ = Upload(UnitSphere());
  cylinder_ = Upload(UnitCylinder());
  return true;
}

ColliderDebugDraw::GpuMesh ColliderDebugDraw::Upload(const MeshData& data) {
  GpuMesh mesh;
  gl_.glGenVertexArrays(1, &mesh.vao);
  gl_.glGenBuffers(1, &mesh.vbo);
  gl_.glBindVertexArray(mesh.vao);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  // Each vertex is six floats, position then normal: a stride of 24 bytes, with the normal at byte
  // 12.
  const auto stride = 6 * sizeof(float);
  gl_.glEnableVertexAttribArray(0);
  gl_.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.glEnableVertexAttribArray(1);
  gl_.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
  // The attribute pointers above refer to the buffer object, not its contents, so its storage can
  // be filled after them.
  gl_.glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(float), data.vertices.data(),
                   GL_STATIC_DRAW);
  mesh.count = data.vertexCount();
  gl_.glBindVertexArray(0);
  return mesh;
}

void ColliderDebugDraw::Release(GpuMesh& mesh) {
  if (mesh.vbo) gl_.glDeleteBuffers(1, &mesh.vbo);
  if (mesh.vao) gl_.glDeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

// Rounds both sizes to whole centimetres and builds the mesh from the rounded values, so nearly
// equal capsules share one: radius 0.504 and height 2 give the key (50, 200) and a mesh of 0.5 by
// 2. Map nodes do not move, so the returned reference survives later insertions.
const ColliderDebugDraw::GpuMesh& ColliderDebugDraw::CapsuleMesh(float radius, float height) {
  std::pair key{static_cast<int>(std::lround(radius * 100)),
                static_cast<int>(std::lround(height * 100))};
  auto it = capsules_.find(key);
  if (it == capsules_.end())
    it = capsules_.emplace(key, Upload(Capsule(key.first / 100.0f, key.second / 100.0f))).first;
  return it->second;
}

// Mesh colliders are built once by their level; a changed triangle count rebuilds the copy.
const ColliderDebugDraw::GpuMesh& ColliderDebugDraw::MeshOf(MeshCollider& collider) {
  CachedMesh& cached = meshes_[&collider];
  // A new entry has an empty owner and so gets built here. The handle check also catches a new
  // collider placed at the address of one that is gone.
  if (cached.owner.get() != &collider || cached.triangles != collider.triangles.size()) {
    // The old GL names must be deleted before the assignment overwrites them.
    Release(cached.mesh);
    cached = {collider, collider.triangles.size(),
              Upload(TriangleMesh(collider.vertices, collider.triangles))};
  }
  return cached.mesh;
}

void ColliderDebugDraw::CollectColliders(Engine& engine) {
  // Frees the copies of mesh colliders that no longer exist. This comes before any item is added,
  // since items point into this map.
  for (auto it = meshes_.begin(); it != meshes_.end();) {
    if (it->second.owner) {
      ++it;
      continue;
    }
    Release(it->second.mesh);
    it = meshes_.erase(it);
  }
  for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
    if (!collider->isActiveAndEnabled()) continue;
    const Transform& t = collider->transform();
    Vec3 scale = WorldScale(t);
    Quat rotation = t.rotation();
    // The collider's centre is in local space, so the object's scale and rotation move it too.
    Vec3 center = t.TransformPoint(collider->center);
    ui::Color color = SurfaceOf(collider->gameObject());
    // Alpha is only ever lowered: an opaque material drops to 0.55, or 0.22 on a trigger, while
    // one at 0.1 keeps 0.1.
    color.a = std::min(color.a, collider->isTrigger ? kTriggerAlpha : kShapeAlpha);
    std::vector<Item>& list = shapes_;
    if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
      Vec3 size{box->size.x * scale.x, box->size.y * scale.y, box->size.z * scale.z};
      list.push_back({&cube_, Mat4::Pose(center, rotation, size), color});
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
      // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
      // (1, 2, 1) is drawn with radius 1.
      float r =
          sphere->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      list.push_back({&sphere_, Mat4::Pose(center, rotation, {r, r, r}), color});
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
      // The capsule stands along y: x and z widen it, y stretches it. Its mesh is built at world
      // size, so the pose carries no scale.
      float r = capsule->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
      float h = capsule->height * std::fabs(scale.y);
      list.push_back({&CapsuleMesh(r, h), Mat4::Pose(center, rotation), color});
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
      // The vertices are in the object's own space, so the pose uses its position and full scale
      // instead of the collider's centre.
      list.push_back({&MeshOf(*mesh), Mat4::Pose(t.position(), rotation, scale), color});
    }
  }
}

void ColliderDebugDraw::CollectWheels(Engine& engine) {
  for (VehicleController* vehicle : engine.FindObjectsOfType<VehicleController>()) {
    if (!vehicle->isActiveAndEnabled()) continue;
    const Transform& t = vehicle->transform();
    for (const VehicleWheel& wheel : vehicle->wheels) {
      // The steering turn is on the right of the product, so it acts about the vehicle's own up
      // axis before the vehicle's rotation.
      Quat turn = wheel.steered ? Quat::AngleAxis(vehicle->steerAngle(), {0, 1, 0}) : Quat{};
      // The cylinder's axis lies along x: a wheel of radius 0.5 is scaled to 0.45 wide and 1 in
      // both height and depth.
      float d = wheel.radius * 2;
      shapes_.push_back(
          {&cylinder_,
           Mat4::Pose(t.TransformPoint(wheel.position), t.rotation() * turn, {kTyreWidth, d, d}),
           kTyre});
    }
  }
}

void ColliderDebugDraw::DrawItems(const std::vector<Item>& items, const Mat4& viewProjection) {
  for (const Item& item : items) {
    Mat4 mvp = viewProjection * item.model;
    gl_.glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.data());
    gl_.glUniformMatrix4fv(model_, 1, GL_FALSE, item.model.data());
    // Passes four floats starting at r, so the colour's r, g, b and a must lie next to each other
    // in that order.
    gl_.glUniform4fv(color_, 1, &item.color.r);
    gl_.glBindVertexArray(item.mesh->vao);
    gl_.glDrawArrays(GL_TRIANGLES, 0, item.mesh->count);
  }
  gl_.glBindVertexArray(0);
}

void ColliderDebugDraw::Draw(Engine& engine, const Mat4& viewProjection, Vec3 eye) {
  shapes_.clear();
  CollectColliders(engine);
  CollectWheels(engine);
  SortFarthestFirst(shapes_, eye);
  program_.Use();
  gl_.glDisable(GL_CULL_FACE);
  gl_.glEnable(GL_DEPTH_TEST);
  gl_.glEnable(GL_BLEND);
  gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  // Shapes are tested against the depth already in the buffer but do not write their own, so they
  // never hide one another.
  gl_.glDepthMask(GL_FALSE);
  DrawItems(shapes_, viewProjection);
  // Depth writes must come back on, because glClear leaves the depth buffer untouched while they
  // are off.
  gl_.glDepthMask(GL_TRUE);
  gl_.glDisable(GL_BLEND);
}

}  // namespace platform::gl
