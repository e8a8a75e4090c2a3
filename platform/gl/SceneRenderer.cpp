#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/gl/Grading.h"
#include "platform/gl/Palette.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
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

constexpr const char* kFragment = R"(
in vec3 vNormal;
uniform vec4 color;
uniform float lit;
out vec4 fragColor;
void main() {
  vec3 sun = normalize(vec3(0.4, 0.85, -0.35));
  float light = 0.5 + 0.5 * abs(dot(normalize(vNormal), sun));
  fragColor = vec4(color.rgb * mix(1.0, light, lit), color.a);
}
)";

constexpr ui::Color kSky{0.55f, 0.72f, 0.9f, 1};
constexpr ui::Color kTyre{0.12f, 0.12f, 0.13f, 1};
constexpr float kTyreWidth = 0.45f;  // metres
constexpr float kTriggerAlpha = 0.22f;
constexpr float kRibbonLift = 0.08f;  // metres above the points, so the road does not hide it

ui::Color Mix(ui::Color a, ui::Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// A material's own colour wins over the palette once it is set; names pick the rest.
ui::Color SurfaceOf(const GameObject& object) {
  const auto* renderer = object.GetComponent<MeshRenderer>();
  const Material* material = renderer ? renderer->material.get() : nullptr;
  if (material && !(material->color == ui::Color::White())) return material->color;
  std::string name = material ? material->name : std::string();
  if (material && material->mainTexture) name += " " + material->mainTexture->name;
  if (renderer) name += " " + renderer->model;
  // The object tagged "Player" may be the bus's root while colliders sit on its children.
  std::string tag = object.tag();
  for (const GameObject* o = &object; o && tag == "Untagged"; o = o->parent()) tag = o->tag();
  return SurfaceColor(name, tag, object.name());
}

MeshData Ribbon(const std::vector<Vec3>& points, float startWidth, float endWidth) {
  MeshData mesh;
  if (points.size() < 2) return mesh;
  const Vec3 up{0, 1, 0};
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 a = points[i] + up * kRibbonLift, b = points[i + 1] + up * kRibbonLift;
    Vec3 side = Cross(up, b - a).Normalized();
    float t0 = static_cast<float>(i) / (points.size() - 1);
    float t1 = static_cast<float>(i + 1) / (points.size() - 1);
    Vec3 s0 = side * ((startWidth + (endWidth - startWidth) * t0) / 2);
    Vec3 s1 = side * ((startWidth + (endWidth - startWidth) * t1) / 2);
    Vec3 p[4] = {a - s0, a + s0, b + s1, b - s1};
    for (int k : {0, 1, 2, 0, 2, 3}) mesh.AddVertex(p[k], up);
  }
  return mesh;
}

MeshData Card() {
  MeshData mesh;
  Vec3 p[4] = {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}};
  for (int k : {0, 1, 2, 0, 2, 3}) mesh.AddVertex(p[k], {0, 0, -1});
  return mesh;
}

}  // namespace

// See-through shapes blend correctly only when the far ones are drawn first.
void SceneRenderer::SortFarthestFirst(std::vector<Item>& items, Vec3 eye) {
  auto distance = [eye](const Item& item) {
    return Distance(eye, {item.model.m[12], item.model.m[13], item.model.m[14]});
  };
  std::stable_sort(items.begin(), items.end(),
                   [&](const Item& a, const Item& b) { return distance(a) > distance(b); });
}

SceneRenderer::~SceneRenderer() {
  Release(cube_);
  Release(sphere_);
  Release(card_);
  Release(cylinder_);
  for (auto& [key, mesh] : capsules_) Release(mesh);
  for (auto& [key, cached] : meshes_) Release(cached.mesh);
  for (GpuMesh& mesh : ribbons_) Release(mesh);
}

bool SceneRenderer::Init(std::string& error) {
  if (!program_.Build(kVertex, kFragment, error)) return false;
  mvp_ = program_.Uniform("mvp");
  model_ = program_.Uniform("model");
  color_ = program_.Uniform("color");
  lit_ = program_.Uniform("lit");
  cube_ = Upload(UnitCube());
  sphere_ = Upload(UnitSphere());
  card_ = Upload(Card());
  cylinder_ = Upload(UnitCylinder());
  return true;
}

SceneRenderer::GpuMesh SceneRenderer::Upload(const MeshData& data) {
  GpuMesh mesh;
  gl_.glGenVertexArrays(1, &mesh.vao);
  gl_.glGenBuffers(1, &mesh.vbo);
  gl_.glBindVertexArray(mesh.vao);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  const auto stride = 6 * sizeof(float);
  gl_.glEnableVertexAttribArray(0);
  gl_.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  gl_.glEnableVertexAttribArray(1);
  gl_.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>(3 * sizeof(float)));
  Refill(mesh, data);
  gl_.glBindVertexArray(0);
  return mesh;
}

void SceneRenderer::Refill(GpuMesh& mesh, const MeshData& data) {
  gl_.glBindBuffer(GL_ARRAY_BUFFER, mesh.vbo);
  gl_.glBufferData(GL_ARRAY_BUFFER, data.vertices.size() * sizeof(float), data.vertices.data(),
                   GL_DYNAMIC_DRAW);
  mesh.count = data.vertexCount();
}

void SceneRenderer::Release(GpuMesh& mesh) {
  if (mesh.vbo) gl_.glDeleteBuffers(1, &mesh.vbo);
  if (mesh.vao) gl_.glDeleteVertexArrays(1, &mesh.vao);
  mesh = {};
}

const SceneRenderer::GpuMesh& SceneRenderer::CapsuleMesh(float radius, float height) {
  std::pair key{static_cast<int>(std::lround(radius * 100)),
                static_cast<int>(std::lround(height * 100))};
  auto it = capsules_.find(key);
  if (it == capsules_.end())
    it = capsules_.emplace(key, Upload(Capsule(key.first / 100.0f, key.second / 100.0f))).first;
  return it->second;
}

// Mesh colliders are built once by their level; a changed triangle count rebuilds the copy.
const SceneRenderer::GpuMesh& SceneRenderer::MeshOf(MeshCollider& collider) {
  CachedMesh& cached = meshes_[&collider];
  if (cached.owner.get() != &collider || cached.triangles != collider.triangles.size()) {
    Release(cached.mesh);
    cached = {collider, collider.triangles.size(),
              Upload(TriangleMesh(collider.vertices, collider.triangles))};
  }
  return cached.mesh;
}

void SceneRenderer::CollectColliders(Engine& engine) {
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
    Vec3 center = t.TransformPoint(collider->center);
    ui::Color color = SurfaceOf(collider->gameObject());
    if (collider->isTrigger) color.a = std::min(color.a, kTriggerAlpha);
    std::vector<Item>& list = color.a < 1 ? translucent_ : solids_;
    if (auto* box = dynamic_cast<BoxCollider*>(collider)) {
      Vec3 size{box->size.x * scale.x, box->size.y * scale.y, box->size.z * scale.z};
      list.push_back({&cube_, Mat4::Pose(center, rotation, size), color});
    } else if (auto* sphere = dynamic_cast<SphereCollider*>(collider)) {
      float r =
          sphere->radius * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
      list.push_back({&sphere_, Mat4::Pose(center, rotation, {r, r, r}), color});
    } else if (auto* capsule = dynamic_cast<CapsuleCollider*>(collider)) {
      float r = capsule->radius * std::max(std::fabs(scale.x), std::fabs(scale.z));
      float h = capsule->height * std::fabs(scale.y);
      list.push_back({&CapsuleMesh(r, h), Mat4::Pose(center, rotation), color});
    } else if (auto* mesh = dynamic_cast<MeshCollider*>(collider)) {
      list.push_back({&MeshOf(*mesh), Mat4::Pose(t.position(), rotation, scale), color});
    }
  }
}

// Models we have no mesh for stand as boxes of their object's scale, unless a collider
// already shows the object.
void SceneRenderer::CollectModels(Engine& engine) {
  for (MeshRenderer* model : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!model->isActiveAndEnabled() || model->gameObject().GetComponent<Collider>()) continue;
    const Transform& t = model->transform();
    ui::Color color = SurfaceOf(model->gameObject());
    (color.a < 1 ? translucent_ : solids_)
        .push_back({&cube_, Mat4::Pose(t.position(), t.rotation(), WorldScale(t)), color});
  }
}

void SceneRenderer::CollectLines(Engine& engine) {
  std::size_t used = 0;
  for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    std::vector<Vec3> points = line->positions();
    if (!line->useWorldSpace)
      for (Vec3& p : points) p = line->transform().TransformPoint(p);
    if (used == ribbons_.size()) ribbons_.push_back(Upload({}));
    GpuMesh& ribbon = ribbons_[used++];
    Refill(ribbon, Ribbon(points, line->startWidth, line->endWidth));
    ui::Color color = line->material ? Mix(line->color, line->material->color) : line->color;
    unlit_.push_back({&ribbon, Mat4::Identity(), color});
  }
}

void SceneRenderer::CollectSprites(Engine& engine) {
  for (SpriteRenderer* sprite : engine.FindObjectsOfType<SpriteRenderer>()) {
    if (!sprite->isActiveAndEnabled()) continue;
    const Transform& t = sprite->transform();
    Vec3 scale = WorldScale(t);
    scale.x *= sprite->flipX ? -1 : 1;
    scale.y *= sprite->flipY ? -1 : 1;
    ui::Color color = sprite->color;
    if (sprite->sprite) color = Mix(color, SurfaceColor(sprite->sprite->name, "", ""));
    translucent_.push_back({&card_, Mat4::Pose(t.position(), t.rotation(), scale), color});
  }
}

void SceneRenderer::CollectWheels(Engine& engine) {
  for (VehicleController* vehicle : engine.FindObjectsOfType<VehicleController>()) {
    if (!vehicle->isActiveAndEnabled()) continue;
    const Transform& t = vehicle->transform();
    for (const VehicleWheel& wheel : vehicle->wheels) {
      Quat turn = wheel.steered ? Quat::AngleAxis(vehicle->steerAngle(), {0, 1, 0}) : Quat{};
      float d = wheel.radius * 2;
      solids_.push_back(
          {&cylinder_,
           Mat4::Pose(t.TransformPoint(wheel.position), t.rotation() * turn, {kTyreWidth, d, d}),
           kTyre});
    }
  }
}

void SceneRenderer::DrawItems(const std::vector<Item>& items, const Mat4& viewProjection,
                              bool lit) {
  gl_.glUniform1f(lit_, lit ? 1.0f : 0.0f);
  for (const Item& item : items) {
    Mat4 mvp = viewProjection * item.model;
    gl_.glUniformMatrix4fv(mvp_, 1, GL_FALSE, mvp.data());
    gl_.glUniformMatrix4fv(model_, 1, GL_FALSE, item.model.data());
    gl_.glUniform4fv(color_, 1, &item.color.r);
    gl_.glBindVertexArray(item.mesh->vao);
    gl_.glDrawArrays(GL_TRIANGLES, 0, item.mesh->count);
  }
  gl_.glBindVertexArray(0);
}

void SceneRenderer::Draw(Engine& engine, Vec2 viewport) {
  const ColorGrading* grading = ActiveGrading(engine);
  ui::Color sky = grading ? Grade(kSky, *grading) : kSky;
  gl_.glClearColor(sky.r, sky.g, sky.b, 1);
  gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  solids_.clear();
  translucent_.clear();
  unlit_.clear();
  CollectColliders(engine);
  CollectModels(engine);
  CollectLines(engine);
  CollectSprites(engine);
  CollectWheels(engine);

  if (grading)
    for (auto* list : {&solids_, &unlit_, &translucent_})
      for (Item& item : *list) item.color = Grade(item.color, *grading);
  ViewPose view = ChooseView(engine);
  view.farClip = DrawDistance(engine, view.farClip);
  SortFarthestFirst(translucent_, view.eye);
  float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1;
  Mat4 viewProjection = Mat4::Perspective(view.fieldOfView, aspect, view.nearClip, view.farClip) *
                        Mat4::LookAt(view.eye, view.target, view.up);
  program_.Use();
  // The view mirrors the left-handed world into GL's eye space, so windings flip: no culling.
  gl_.glDisable(GL_CULL_FACE);
  gl_.glEnable(GL_DEPTH_TEST);
  gl_.glDisable(GL_BLEND);
  gl_.glDepthMask(GL_TRUE);
  DrawItems(solids_, viewProjection, true);
  DrawItems(unlit_, viewProjection, false);
  gl_.glEnable(GL_BLEND);
  gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.glDepthMask(GL_FALSE);
  DrawItems(translucent_, viewProjection, true);
  gl_.glDepthMask(GL_TRUE);
}

}  // namespace platform::gl
