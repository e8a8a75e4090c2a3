#include "platform/gl/SceneRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/gl/Grading.h"
#include "platform/gl/Palette.h"
#include "platform/gl/SceneShaders.h"
#include "platform/quality/QualitySettings.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PointLights.h"
#include "platform/render/SpriteRenderer.h"

namespace platform::gl {
namespace {

constexpr float kRibbonLift = 0.08f;  // metres above the points, so the road does not hide it
// The far part of a split view starts a little before the near part ends, so no pixel on the
// seam falls between the two; the shadows have faded out there, so both draw it alike.
constexpr float kFarPartFrom = 0.97f;
constexpr float kFadeFrom = 0.75f, kFadeTo = 0.95f;  // of the shadows' end, from the eye

// The window depth of a point `z` metres ahead, in a view from `near` to `far` drawn to 0..1.
float WindowDepth(float z, float near, float far) {
  return far / (far - near) * (1 - near / z);
}

ui::Color Times(ui::Color a, ui::Color b) {
  return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

void AddQuad(Mesh& mesh, const Vec3 (&p)[4], Vec3 normal) {
  auto first = static_cast<std::uint32_t>(mesh.vertices.size());
  for (const Vec3& v : p) mesh.vertices.push_back({v, normal, ui::Color::White()});
  for (std::uint32_t k : {0u, 2u, 1u, 0u, 3u, 2u}) mesh.indices.push_back(first + k);
}

MeshRef RibbonMesh(const std::vector<Vec3>& points, float startWidth, float endWidth) {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "ribbon";
  const Vec3 up{0, 1, 0};
  const float last = static_cast<float>(points.size() - 1);
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    Vec3 a = points[i] + up * kRibbonLift, b = points[i + 1] + up * kRibbonLift;
    Vec3 side = Cross(up, b - a).Normalized();
    float w0 = startWidth + (endWidth - startWidth) * (static_cast<float>(i) / last);
    float w1 = startWidth + (endWidth - startWidth) * (static_cast<float>(i + 1) / last);
    AddQuad(*mesh,
            {a - side * (w0 / 2), a + side * (w0 / 2), b + side * (w1 / 2), b - side * (w1 / 2)},
            up);
  }
  return mesh;
}

MeshRef CardMesh() {
  auto mesh = std::make_shared<Mesh>();
  mesh->name = "card";
  AddQuad(*mesh, {{-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}},
          {0, 0, -1});
  return mesh;
}

// The six planes of the view's frustum (inward normals), from its matrix.
void FrustumPlanes(const Mat4& vp, float (&planes)[6][4]) {
  const float* m = vp.m;
  auto row = [m](int r, int k) { return m[k * 4 + r]; };
  for (int i = 0; i < 6; ++i) {
    const int axis = i / 2;
    const float sign = i % 2 == 0 ? 1.0f : -1.0f;
    float length = 0;
    for (int k = 0; k < 4; ++k) {
      planes[i][k] = row(3, k) + sign * row(axis, k);
      if (k < 3) length += planes[i][k] * planes[i][k];
    }
    length = std::sqrt(length);
    if (length > 0)
      for (float& v : planes[i]) v /= length;
  }
}

bool SphereVisible(const float (*planes)[4], Vec3 c, float r) {
  for (int i = 0; i < 6; ++i)
    if (planes[i][0] * c.x + planes[i][1] * c.y + planes[i][2] * c.z + planes[i][3] < -r)
      return false;
  return true;
}

// How much the view ray through a point of the screen climbs from the near plane to the far.
float RayRise(const Mat4& inverseViewProjection, Vec2 screen) {
  return inverseViewProjection.TransformPoint({screen.x, screen.y, 1}).y -
         inverseViewProjection.TransformPoint({screen.x, screen.y, -1}).y;
}

// The part of the screen whose view rays point up, as a fan of triangles. Below the horizon the
// sky is its horizon colour, which the frame is cleared to, so it is not drawn there. The rise is
// linear across the screen, so the horizon is a straight cut through the screen's square.
std::vector<Vec2> SkyOutline(const Mat4& inverseViewProjection) {
  const Vec2 square[] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
  std::vector<Vec2> outline;
  for (int i = 0; i < 4; ++i) {
    const Vec2 a = square[i], b = square[(i + 1) % 4];
    const float ra = RayRise(inverseViewProjection, a), rb = RayRise(inverseViewProjection, b);
    if (ra >= 0) outline.push_back(a);
    if ((ra >= 0) == (rb >= 0)) continue;
    const float t = ra / (ra - rb);
    outline.push_back({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
  }
  std::vector<Vec2> fan;
  for (std::size_t k = 1; k + 1 < outline.size(); ++k)
    fan.insert(fan.end(), {outline[0], outline[k], outline[k + 1]});
  return fan;
}

float Largest(Vec3 v) {
  return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

}  // namespace

SceneRenderer::SceneRenderer(const GlApi& gl)
    : gl_(gl),
      depth_(gl),
      fullSky_(gl),
      cheapSky_(gl),
      particles_(gl),
      meshes_(gl),
      shadows_{ShadowMap(gl), ShadowMap(gl)},
      debug_(gl),
      card_(CardMesh()) {}

SceneRenderer::~SceneRenderer() {
  if (instanceBuffer_) gl_.glDeleteBuffers(1, &instanceBuffer_);
  if (emptyVao_) gl_.glDeleteVertexArrays(1, &emptyVao_);
}

std::unique_ptr<ShaderProgram> SceneRenderer::MakeModels(bool shadowed, bool mud,
                                                         std::string& error) const {
  auto program = std::make_unique<ShaderProgram>(gl_);
  const std::string variant = shaders::ModelVariant(shadowed, mud);
  if (!program->Build(variant + shaders::kModelVertex, variant + shaders::kModelFragment, error))
    return nullptr;
  return program;
}

// The shadowed model programs are built the first frame that needs them (for both kinds of
// surface at once, so mud appearing later does not stall a frame): a window holds only the ones
// its quality level draws with, and on a software renderer each keeps megabytes of compiled code.
// Should one fail after the plain ones built at Init, the models are drawn unshadowed.
void SceneRenderer::UseShadowLookup(bool lookup) {
  for (int mud = 0; mud < 2 && lookup && !unbuildable_; ++mud) {
    auto& program = modelVariants_[static_cast<std::size_t>(2 + mud)];
    if (program) continue;
    std::string error;
    program = MakeModels(true, mud, error);
    if (!program) {
      unbuildable_ = true;
      Log::Error("Shadowed models are drawn without their shadows: " + error);
    }
  }
  shadowLookup_ = lookup && !unbuildable_;
}

// The cheap sky (lowest quality only) and the debug view's program are also made when first
// wanted; one that does not build is said once and left out.
bool SceneRenderer::Ready(Made& made, const char* what,
                          const std::function<bool(std::string&)>& build) {
  if (made == Made::Not) {
    std::string error;
    made = build(error) ? Made::Built : Made::Failed;
    if (made == Made::Failed) Log::Error(std::string(what) + " is left out: " + error);
  }
  return made == Made::Built;
}

bool SceneRenderer::Init(std::string& error) {
  using namespace shaders;
  modelVariants_.resize(4);
  for (bool mud : {false, true})
    if (!(modelVariants_[mud] = MakeModels(false, mud, error))) return false;
  if (!depth_.Build(kDepthVertex, kDepthFragment, error) ||
      !fullSky_.Build(kSkyVertex, kSkyFragment, error) ||
      !particles_.Build(kParticleVertex, kParticleFragment, error))
    return false;
  gl_.glGenBuffers(1, &instanceBuffer_);
  gl_.glGenVertexArrays(1, &emptyVao_);
  return true;
}

void SceneRenderer::Add(const MeshRef& mesh, const Mat4& pose, Instance instance, bool transparent,
                        bool castShadows, Vec3 eye, float reach, const float (*planes)[4],
                        bool additive, const void* owner, const MeshRenderer* lit) {
  const GpuModel* model = meshes_.Get(mesh);
  if (!model) return;
  Vec3 center = pose.TransformPoint(model->center);
  Vec3 scale{Vec3{pose.m[0], pose.m[1], pose.m[2]}.Length(),
             Vec3{pose.m[4], pose.m[5], pose.m[6]}.Length(),
             Vec3{pose.m[8], pose.m[9], pose.m[10]}.Length()};
  float radius = model->radius * Largest(scale);
  float distance = Distance(eye, center);
  const bool seen = distance - radius <= reach && SphereVisible(planes, center, radius);
  // A caster out of view, behind or beside the eye, may still throw its shadow into it.
  const bool casts = castShadows && NearShadowedSquare(center, radius);
  if (!seen && !casts) return;
  std::copy(pose.m, pose.m + 16, instance.model);
  instance.emission.a = transparent ? 1.0f : 0.0f;
  // A model as large as a lamp's light is merged from many, and carries it in its vertices.
  if (lit && radius < PointLights::kReach) instance.lamp = LampLightOn(*lit);
  const Item item{model, instance, distance, castShadows, center, radius, additive, false, owner};
  if (casts) casters_.push_back(item);
  if (seen) (transparent ? transparent_ : opaque_).push_back(item);
}

// Only what stands near the shadowed square goes into the sun's map: a tall building further
// off still throws its shadow in, nothing beyond does.
bool SceneRenderer::NearShadowedSquare(Vec3 center, float radius) const {
  if (casterReach_ <= 0) return false;
  Vec3 off = center - casterFocus_;
  off.y = 0;
  return off.Length() < casterReach_ + radius;
}

void SceneRenderer::Collect(Engine& engine, const Mat4& viewProjection, Vec3 eye, float reach) {
  opaque_.clear();
  casters_.clear();
  transparent_.clear();
  float planes[6][4];
  FrustumPlanes(viewProjection, planes);
  const FrameLook look = CurrentLook();
  lamps_.clear();
  lampLightOn_.clear();
  if (look.night > 0)
    for (PointLights* lights : engine.FindObjectsOfType<PointLights>()) lamps_.push_back(lights);
  for (MeshRenderer* renderer : engine.FindObjectsOfType<MeshRenderer>()) {
    if (!renderer->isActiveAndEnabled() || !renderer->mesh) continue;
    const Transform& t = renderer->transform();
    const Material* material = renderer->material.get();
    Instance instance{};
    instance.color = material ? material->color : ui::Color::White();
    if (material) {
      const ui::Color& e = material->emission;
      const ui::Color& n = material->nightEmission;
      instance.emission = {e.r + n.r * look.night, e.g + n.g * look.night, e.b + n.b * look.night,
                           1};
      instance.dirt = std::clamp(material->dirt, 0.0f, 1.0f);
      instance.wet = std::clamp(material->wet, 0.0f, 1.0f);
      instance.foliage = material->foliage ? 1.0f : 0.0f;
    }
    const bool additive = material && material->additive;
    const ui::Color& light = instance.emission;
    if (additive && light.r + light.g + light.b < 0.003f) continue;
    const bool transparent =
        material && (material->transparent || additive || instance.color.a < 1);
    const bool lit = !lamps_.empty() && !additive;
    Add(renderer->mesh, Mat4::Pose(t.position(), t.rotation(), WorldScale(t)), instance,
        transparent, renderer->castShadows && !transparent, eye, reach, planes, additive, renderer,
        lit ? renderer : nullptr);
  }
  for (const Ribbon& ribbon : ribbons_) {
    const LineRenderer& line = *ribbon.owner;
    Instance instance{};
    ui::Color c = line.material ? Times(line.color, line.material->color) : line.color;
    // Guidance reads in any light: the ribbon glows in its own colour.
    instance.color = {c.r * 0.3f, c.g * 0.3f, c.b * 0.3f, c.a};
    instance.emission = {c.r * 0.75f, c.g * 0.75f, c.b * 0.75f, 1};
    Add(ribbon.mesh, Mat4::Identity(), instance, c.a < 1, false, eye, reach, planes);
  }
  for (SpriteRenderer* sprite : engine.FindObjectsOfType<SpriteRenderer>()) {
    if (!sprite->isActiveAndEnabled()) continue;
    const Transform& t = sprite->transform();
    Vec3 scale = WorldScale(t);
    scale.x *= sprite->flipX ? -1 : 1;
    scale.y *= sprite->flipY ? -1 : 1;
    Instance instance{};
    instance.color = sprite->color;
    if (sprite->sprite)
      instance.color = Times(instance.color, SurfaceColor(sprite->sprite->name, "", ""));
    Add(card_, Mat4::Pose(t.position(), t.rotation(), scale), instance, true, false, eye, reach,
        planes);
  }
}

// A model in parts (a bus and its doors, a walker and its limbs) is lit as a whole, by where
// the drawn object it hangs from stands.
float SceneRenderer::LampLightOn(const MeshRenderer& renderer) {
  const GameObject* whole = &renderer.gameObject();
  while (whole->parent() && whole->parent()->GetComponent<MeshRenderer>()) whole = whole->parent();
  const auto [known, added] = lampLightOn_.try_emplace(whole, 0.0f);
  if (!added) return known->second;
  float light = 0;
  for (const PointLights* lights : lamps_)
    if (lights->isActiveAndEnabled()) light += lights->LightAt(whole->transform().position());
  return known->second = std::min(light, 1.0f);
}

// A line's mesh is rebuilt only when its points or widths change.
void SceneRenderer::CollectLines(Engine& engine) {
  std::erase_if(ribbons_, [](const Ribbon& r) { return !r.owner; });
  std::vector<Ribbon> kept;
  for (LineRenderer* line : engine.FindObjectsOfType<LineRenderer>()) {
    if (!line->isActiveAndEnabled() || line->positionCount() < 2) continue;
    std::vector<Vec3> points = line->positions();
    if (!line->useWorldSpace)
      for (Vec3& p : points) p = line->transform().TransformPoint(p);
    points.push_back({line->startWidth, line->endWidth, 0});
    auto it = std::find_if(ribbons_.begin(), ribbons_.end(),
                           [line](const Ribbon& r) { return r.owner.get() == line; });
    if (it != ribbons_.end() && it->points == points) {
      kept.push_back(std::move(*it));
      continue;
    }
    std::vector<Vec3> path(points.begin(), points.end() - 1);
    kept.push_back({line, points, RibbonMesh(path, line->startWidth, line->endWidth)});
  }
  ribbons_ = std::move(kept);
}

// Opaque models go by mesh, nearest first, so that each mesh is one instanced draw; see-through
// ones keep their far-to-near order and only neighbours with the same mesh share a draw.
void SceneRenderer::MakeBatches(std::vector<Item>& items, bool byModel, std::vector<Batch>& out) {
  out.clear();
  if (byModel) {
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
      if (a.model != b.model) return a.model < b.model;
      if (a.castShadows != b.castShadows) return a.castShadows;
      if (a.shadowed != b.shadowed) return a.shadowed;
      return a.distance < b.distance;
    });
  } else {
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.distance > b.distance; });
  }
  std::vector<float> nearest;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const Item& item = items[i];
    if (out.empty() || out.back().model != item.model ||
        out.back().castShadows != item.castShadows || out.back().additive != item.additive ||
        out.back().shadowed != item.shadowed) {
      out.push_back({item.model, instances_.size(), 0, item.castShadows, item.additive, false,
                     item.shadowed});
      nearest.push_back(item.distance);
    }
    instances_.push_back(item.instance);
    ++out.back().count;
    out.back().muddy = out.back().muddy || item.instance.dirt > 0;
  }
  if (!byModel) return;
  std::vector<std::size_t> order(out.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return nearest[a] < nearest[b]; });
  std::vector<Batch> sorted;
  for (std::size_t i : order) sorted.push_back(out[i]);
  out = std::move(sorted);
}

// The map drawn now is sampled next frame, so what moves goes into it where it will be by then,
// one more step of the way it went: else a driving bus lies in the shadow of where it was.
void SceneRenderer::PlaceCastersAhead() {
  constexpr float kMostStep = 2;  // metres a frame; further is a jump, not a drive
  castAt_.clear();
  for (Item& item : casters_) {
    if (!item.owner) continue;
    float* at = &item.instance.model[12];
    const Vec3 now{at[0], at[1], at[2]};
    castAt_[item.owner] = now;
    const auto from = castFrom_.find(item.owner);
    if (from == castFrom_.end()) continue;
    const Vec3 step = now - from->second;
    if (step.Length() > kMostStep) continue;
    at[0] += step.x;
    at[1] += step.y;
    at[2] += step.z;
  }
  castFrom_.swap(castAt_);
}

// Conservatively, by bounding sphere, in the sun's view where the map spans -1..1.
void SceneRenderer::MarkShadowed(std::vector<Item>& items, const Mat4& sunMatrix, float reach) {
  for (Item& item : items) {
    const Vec3 p = sunMatrix.TransformPoint(item.center);
    const float margin = 1 + item.radius / (reach / 2);
    item.shadowed = std::fabs(p.x) < margin && std::fabs(p.y) < margin;
  }
}

// What lies wholly beyond the shadows' end is drawn only in the far part, what lies wholly
// before it only in the near part; what straddles it, in both, each clipped to its own part.
void SceneRenderer::SplitAtShadowEnd(Vec3 eye, Vec3 forward, float end) {
  auto depth = [&](const Item& item) { return Dot(item.center - eye, forward); };
  far_.clear();
  for (Item& item : opaque_) {
    item.shadowed = true;
    if (depth(item) + item.radius < end * kFarPartFrom) continue;
    far_.push_back(item);
    far_.back().shadowed = false;
  }
  std::erase_if(opaque_, [&](const Item& item) { return depth(item) - item.radius >= end; });
}

std::optional<SceneRenderer::DepthSplit> SceneRenderer::Split(const ViewPose& view, float aspect,
                                                              float end) {
  const float from = end * kFarPartFrom;
  if (from >= view.farClip || end <= view.nearClip) return std::nullopt;
  const Mat4 look = Mat4::LookAt(view.eye, view.target, view.up);
  DepthSplit split;
  split.nearViewProjection = Mat4::Perspective(view.fieldOfView, aspect, view.nearClip, end) * look;
  split.farViewProjection = Mat4::Perspective(view.fieldOfView, aspect, from, view.farClip) * look;
  split.nearTo = WindowDepth(end, view.nearClip, view.farClip);
  split.farFrom = WindowDepth(from, view.nearClip, view.farClip);
  split.fadeFrom = end * kFadeFrom;
  split.fadeTo = end * kFadeTo;
  return split;
}

void SceneRenderer::DrawBatches(const std::vector<Batch>& batches, bool depthOnly) {
  bool adding = false;
  for (const Batch& batch : batches) {
    if (batch.additive != adding) {
      adding = batch.additive;
      gl_.glBlendFunc(GL_SRC_ALPHA, adding ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
    }
    meshes_.BindInstances(*batch.model, instanceBuffer_, batch.first * sizeof(Instance));
    if (!depthOnly) {
      const ShaderProgram& program = Models(batch.muddy, batch.shadowed);
      program.Use();
      float range[2] = {batch.model->lowest, batch.model->highest};
      gl_.glUniform2fv(program.Uniform("heightRange"), 1, range);
    }
    gl_.glDrawElementsInstanced(GL_TRIANGLES, batch.model->indexCount, batch.model->indexType,
                                nullptr, static_cast<GLsizei>(batch.count));
    ++stats_.drawCalls;
    stats_.triangles +=
        static_cast<long>(batch.model->indexCount / 3) * static_cast<long>(batch.count);
  }
  if (adding) gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.glBindVertexArray(0);
}

void SceneRenderer::SetLook(const ShaderProgram& program, const FrameLook& look) const {
  program.Use();
  gl_.glUniform3fv(program.Uniform("fogColor"), 1, &look.skyHorizon.r);
  float fog[2] = {look.fogNear, look.fogFar};
  gl_.glUniform2fv(program.Uniform("fogRange"), 1, fog);
  gl_.glUniform4fv(program.Uniform("grading"), 1, &grading_.r);
  gl_.glUniform3fv(program.Uniform("sunDirection"), 1, &look.sunDirection.x);
  gl_.glUniform3fv(program.Uniform("sunColor"), 1, &look.sunColor.r);
}

void SceneRenderer::DrawShadows(const Mat4& sunMatrix) {
  depth_.Use();
  gl_.glUniformMatrix4fv(depth_.Uniform("viewProjection"), 1, GL_FALSE, sunMatrix.data());
  // The faces turned to the sun hold the nearest depth; drawing the others too only costs fill.
  // The sun's view mirrors the world as the camera's does, hence clockwise fronts here too.
  gl_.glEnable(GL_CULL_FACE);
  gl_.glCullFace(GL_BACK);
  gl_.glFrontFace(GL_CW);
  gl_.glEnable(GL_DEPTH_TEST);
  gl_.glDepthMask(GL_TRUE);
  gl_.glEnable(GL_POLYGON_OFFSET_FILL);
  gl_.glPolygonOffset(1.5f, 2.0f);
  DrawBatches(casterBatches_, true);
  gl_.glDisable(GL_POLYGON_OFFSET_FILL);
}

// Sampling a map drawn in the same frame makes the software renderer finish all the work queued
// so far first, and its threads then idle while the models are sent; so the models sample the
// map drawn the frame before, long finished, and what moves casts its shadow a frame late.
void SceneRenderer::DrawSunMap(const QualityLevel& level, Vec3 focus, Vec3 towardSun,
                               Vec2 viewport) {
  GLint target = 0;
  gl_.glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
  const auto drawing = static_cast<std::size_t>(frames_ % 2), last = 1 - drawing;
  ShadowMap& drawn = shadows_[drawing];
  DrawShadows(drawn.Begin(level.shadowMapSize, focus, towardSun, level.shadowDistance));
  drawnIn_[drawing] = frames_;
  const bool lastReady = drawnIn_[last] == frames_ - 1 && shadows_[last].size() == drawn.size();
  sunlight_ = lastReady ? &shadows_[last] : &drawn;
  gl_.glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(target));
  gl_.glViewport(0, 0, static_cast<GLsizei>(viewport.x), static_cast<GLsizei>(viewport.y));
}

void SceneRenderer::PrepareModels(const ShaderProgram& program, const FrameLook& look,
                                  const Mat4& viewProjection, Vec3 eye,
                                  const float (&fade)[2]) const {
  SetLook(program, look);
  gl_.glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE, viewProjection.data());
  // From the sun's clip space into the map's 0..1 texture space is done in the shader.
  gl_.glUniformMatrix4fv(program.Uniform("shadowMatrix"), 1, GL_FALSE,
                         sunlight_->sunMatrix().data());
  gl_.glUniform3fv(program.Uniform("ambientSky"), 1, &look.ambientSky.r);
  gl_.glUniform3fv(program.Uniform("ambientGround"), 1, &look.ambientGround.r);
  gl_.glUniform3fv(program.Uniform("eye"), 1, &eye.x);
  gl_.glUniform3fv(program.Uniform("foliageTint"), 1, &look.foliage.r);
  // The models are graded before they meet the fog, so the fog is graded here.
  gl_.glUniform3fv(program.Uniform("skyHorizon"), 1, &look.skyHorizon.r);
  gl_.glUniform3fv(program.Uniform("lampLight"), 1, &look.lampLight.r);
  gl_.glUniform3fv(program.Uniform("fogColor"), 1, &gradedFog_.r);
  float weather[2] = {look.snow, look.wet};
  gl_.glUniform2fv(program.Uniform("weather"), 1, weather);
  gl_.glUniform1i(program.Uniform("shadowMap"), 1);
  gl_.glUniform2fv(program.Uniform("shadowFade"), 1, fade);
}

void SceneRenderer::DrawModels(const FrameLook& look, const Mat4& viewProjection, Vec3 eye,
                               const std::optional<DepthSplit>& split) {
  const float fade[2] = {split ? split->fadeFrom : 1e9f, split ? split->fadeTo : 2e9f};
  for (bool shadowed : {false, true})
    for (bool muddy : {false, true})
      PrepareModels(Models(muddy, shadowed), look, viewProjection, eye, fade);
  gl_.glActiveTexture(GL_TEXTURE1);
  gl_.glBindTexture(GL_TEXTURE_2D, sunlight_->texture());
  gl_.glActiveTexture(GL_TEXTURE0);

  gl_.glEnable(GL_CULL_FACE);
  gl_.glCullFace(GL_BACK);
  // Meshes wind so that Cross(b - a, c - a) points out; the view mirrors the left-handed world,
  // which turns those windings clockwise on the screen.
  gl_.glFrontFace(GL_CW);
  gl_.glEnable(GL_DEPTH_TEST);
  gl_.glDepthFunc(GL_LESS);
  gl_.glDisable(GL_BLEND);
  gl_.glDepthMask(GL_TRUE);
  if (!split) {
    DrawBatches(opaqueBatches_, false);
    return;
  }
  DrawPart(opaqueBatches_, true, split->nearViewProjection, 0, split->nearTo);
  DrawPart(farBatches_, false, split->farViewProjection, split->farFrom, 1);
  // The see-through models after are drawn whole, in the same depth values.
  for (bool shadowed : {false, true}) UseViewProjection(shadowed, viewProjection);
}

void SceneRenderer::UseViewProjection(bool shadowed, const Mat4& viewProjection) const {
  for (bool muddy : {false, true}) {
    const ShaderProgram& program = Models(muddy, shadowed);
    program.Use();
    gl_.glUniformMatrix4fv(program.Uniform("viewProjection"), 1, GL_FALSE, viewProjection.data());
  }
}

void SceneRenderer::DrawPart(const std::vector<Batch>& batches, bool shadowed,
                             const Mat4& viewProjection, float depthFrom, float depthTo) {
  UseViewProjection(shadowed, viewProjection);
  gl_.glDepthRangef(depthFrom, depthTo);
  DrawBatches(batches, false);
  gl_.glDepthRangef(0, 1);
}

void SceneRenderer::DrawSky(const FrameLook& look, const Mat4& viewProjection, float time) {
  const Mat4 inverse = viewProjection.Inverse();
  const std::vector<Vec2> outline = SkyOutline(inverse);
  if (outline.empty()) return;
  SetLook(*sky_, look);
  gl_.glUniform2fv(sky_->Uniform("outline"), static_cast<GLsizei>(outline.size()), &outline[0].x);
  gl_.glUniformMatrix4fv(sky_->Uniform("inverseViewProjection"), 1, GL_FALSE, inverse.data());
  gl_.glUniform3fv(sky_->Uniform("zenith"), 1, &look.skyZenith.r);
  gl_.glUniform3fv(sky_->Uniform("horizon"), 1, &look.skyHorizon.r);
  float sky[3] = {look.cloudCover, look.night, time};
  gl_.glUniform3fv(sky_->Uniform("sky"), 1, sky);
  // Only where no model stands: the sky lies on the far plane.
  gl_.glDisable(GL_CULL_FACE);
  gl_.glDepthFunc(GL_LEQUAL);
  gl_.glDepthMask(GL_FALSE);
  gl_.glBindVertexArray(emptyVao_);
  gl_.glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(outline.size()));
  gl_.glBindVertexArray(0);
  ++stats_.drawCalls;
  stats_.triangles += static_cast<long>(outline.size() / 3);
  gl_.glDepthFunc(GL_LESS);
}

void SceneRenderer::DrawEmitter(const ParticleEmitter& emitter, Vec3 origin, Vec3 direction,
                                int count) {
  if (count <= 0) return;
  const float kind = emitter.kind == ParticleEmitter::Kind::Rain   ? 0.0f
                     : emitter.kind == ParticleEmitter::Kind::Snow ? 1.0f
                                                                   : 2.0f;
  float shape[4] = {kind, emitter.speed, std::max(emitter.lifetime, 0.05f), emitter.spread};
  const Vec3 extent = kind < 1.5f ? emitter.extent : direction;
  gl_.glUniform4fv(particles_.Uniform("shape"), 1, shape);
  gl_.glUniform3fv(particles_.Uniform("origin"), 1, &origin.x);
  gl_.glUniform3fv(particles_.Uniform("extent"), 1, &extent.x);
  gl_.glUniform2fv(particles_.Uniform("size"), 1, &emitter.size.x);
  gl_.glUniform4fv(particles_.Uniform("color"), 1, &emitter.color.r);
  gl_.glUniform1f(particles_.Uniform("streak"), kind == 0 ? 1.0f : 0.0f);
  gl_.glDrawArraysInstanced(GL_TRIANGLES, 0, 6, count);
  ++stats_.drawCalls;
  stats_.triangles += 2L * count;
}

void SceneRenderer::DrawParticles(Engine& engine, const FrameLook& look, const Mat4& viewProjection,
                                  const ViewPose& view) {
  SetLook(particles_, look);
  gl_.glUniformMatrix4fv(particles_.Uniform("viewProjection"), 1, GL_FALSE, viewProjection.data());
  Vec3 forward = (view.target - view.eye).Normalized();
  Vec3 right = Cross(view.up, forward).Normalized();
  Vec3 up = Cross(forward, right);
  gl_.glUniform3fv(particles_.Uniform("eye"), 1, &view.eye.x);
  gl_.glUniform3fv(particles_.Uniform("cameraRight"), 1, &right.x);
  gl_.glUniform3fv(particles_.Uniform("cameraUp"), 1, &up.x);
  gl_.glUniform1f(particles_.Uniform("time"), static_cast<float>(engine.time().time));
  gl_.glDisable(GL_CULL_FACE);
  gl_.glEnable(GL_BLEND);
  gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_.glDepthMask(GL_FALSE);
  gl_.glBindVertexArray(emptyVao_);
  auto share = [this](int n) { return static_cast<int>(std::lround(n * particleShare_)); };
  if (look.precipitation != weather::Precipitation::None && look.precipitationAmount > 0) {
    ParticleEmitter sky;
    const bool rain = look.precipitation == weather::Precipitation::Rain;
    sky.kind = rain ? ParticleEmitter::Kind::Rain : ParticleEmitter::Kind::Snow;
    sky.speed = rain ? 16 : 1.8f;
    sky.extent = rain ? Vec3{16, 9, 16} : Vec3{18, 10, 18};
    sky.size = rain ? Vec2{0.012f, 0.32f} : Vec2{0.05f, 0.05f};
    sky.color = rain ? ui::Color{0.72f, 0.76f, 0.85f, 0.5f} : ui::Color{1, 1, 1, 0.9f};
    const int most = rain ? 3000 : 2400;
    DrawEmitter(sky, view.eye, {}, share(static_cast<int>(most * look.precipitationAmount)));
  }
  for (ParticleEmitter* emitter : engine.FindObjectsOfType<ParticleEmitter>()) {
    if (!emitter->isActiveAndEnabled() || !emitter->emitting) continue;
    const Transform& t = emitter->transform();
    DrawEmitter(*emitter, t.position(), (t.rotation() * emitter->direction).Normalized(),
                share(emitter->maxParticles));
  }
  gl_.glBindVertexArray(0);
  gl_.glDepthMask(GL_TRUE);
  gl_.glDisable(GL_BLEND);
}

// A new season (or the ground drying) comes in over a second or so rather than at once; the
// first frame of a window shows it as it is.
FrameLook SceneRenderer::Eased(FrameLook look, float dt) {
  if (shown_) {
    const float k = 1 - std::exp(-std::max(dt, 0.0f) / 0.5f);
    auto ease = [k](float from, float to) { return from + (to - from) * k; };
    look.snow = ease(shown_->snow, look.snow);
    look.wet = ease(shown_->wet, look.wet);
    look.foliage = {ease(shown_->foliage.r, look.foliage.r),
                    ease(shown_->foliage.g, look.foliage.g),
                    ease(shown_->foliage.b, look.foliage.b), 1};
  }
  shown_ = look;
  return look;
}

void SceneRenderer::Draw(Engine& engine, Vec2 viewport) {
  stats_ = {};
  ++frames_;
  meshes_.Sweep();
  const auto* quality = engine.findSystem<QualitySettings>();
  const QualityLevel* level = quality ? &quality->current() : nullptr;
  FrameLook look = Eased(CurrentLook(), engine.time().deltaTime);
  ViewPose view = ChooseView(engine);
  view.farClip = DrawDistance(engine, view.farClip);
  // The city fades into the sky before the draw distance cuts it off.
  look.fogFar = std::min(look.fogFar, view.farClip * 0.95f);
  look.fogNear = std::min(look.fogNear, look.fogFar * 0.6f);
  const ColorGrading* grading = ActiveGrading(engine);
  grading_ = grading ? ui::Color{grading->contrast, grading->saturation, grading->temperature, 1}
                     : ui::Color{0, 0, 0, 0};
  gradedFog_ = grading ? GradeUnclamped(look.skyHorizon, *grading) : look.skyHorizon;
  particleShare_ = level ? level->particleShare : 1;
  const bool cheap = level && !level->postEffects;
  const bool cheapSky =
      cheap && Ready(cheapSkyMade_, "The cheap sky", [this](std::string& e) {
        return cheapSky_.Build(shaders::kSkyVertex,
                               std::string(shaders::kCheap) + shaders::kSkyFragment, e);
      });
  sky_ = cheapSky ? &cheapSky_ : &fullSky_;

  float aspect = viewport.y > 0 ? viewport.x / viewport.y : 1;
  Mat4 viewProjection = Mat4::Perspective(view.fieldOfView, aspect, view.nearClip, view.farClip) *
                        Mat4::LookAt(view.eye, view.target, view.up);
  const bool shadows = level && level->shadowDistance > 0 && level->shadowMapSize > 0;
  Vec3 ahead = view.target - view.eye;
  ahead.y = 0;
  ahead = ahead.Length() > 0 ? ahead.Normalized() : Vec3{0, 0, 1};
  // The shadowed square lies mostly ahead of the eye, where the player looks.
  Vec3 focus = shadows ? view.eye + ahead * (level->shadowDistance * 0.35f) : view.eye;
  focus.y = 0;
  casterFocus_ = focus;
  casterReach_ = shadows ? level->shadowDistance * 0.72f + 10 : 0;
  CollectLines(engine);
  Collect(engine, viewProjection, view.eye, view.farClip);
  far_.clear();
  Mat4 sunMatrix;
  std::optional<DepthSplit> split;
  if (shadows) {
    sunMatrix =
        ShadowMap::SunMatrix(focus, look.sunDirection, level->shadowDistance, level->shadowMapSize);
    // The square's far edge, straight ahead; nothing beyond it is shadowed.
    const float end = level->shadowDistance * 0.85f;
    split = Split(view, aspect, end);
    if (split)
      SplitAtShadowEnd(view.eye, (view.target - view.eye).Normalized(), end);
    else
      MarkShadowed(opaque_, sunMatrix, level->shadowDistance);
    MarkShadowed(transparent_, sunMatrix, level->shadowDistance);
    PlaceCastersAhead();
  } else {
    castFrom_.clear();
  }
  instances_.clear();
  MakeBatches(opaque_, true, opaqueBatches_);
  MakeBatches(far_, true, farBatches_);
  MakeBatches(transparent_, false, transparentBatches_);
  MakeBatches(casters_, true, casterBatches_);
  gl_.glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
  gl_.glBufferData(GL_ARRAY_BUFFER, instances_.size() * sizeof(Instance), instances_.data(),
                   GL_STREAM_DRAW);

  if (shadows) DrawSunMap(*level, focus, look.sunDirection, viewport);
  UseShadowLookup(shadows);
  ui::Color clear = grading ? Grade(look.skyHorizon, *grading) : look.skyHorizon;
  gl_.glClearColor(clear.r, clear.g, clear.b, 1);
  gl_.glDepthMask(GL_TRUE);
  gl_.glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawModels(look, viewProjection, view.eye, split);
  DrawSky(look, viewProjection, static_cast<float>(engine.time().time));
  if (!transparentBatches_.empty()) {
    gl_.glDisable(GL_CULL_FACE);
    gl_.glEnable(GL_BLEND);
    gl_.glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl_.glDepthMask(GL_FALSE);
    DrawBatches(transparentBatches_, false);
    gl_.glDepthMask(GL_TRUE);
    gl_.glDisable(GL_BLEND);
  }
  DrawParticles(engine, look, viewProjection, view);
  if (debugDraw &&
      Ready(debugMade_, "The collider view", [this](std::string& e) { return debug_.Init(e); }))
    debug_.Draw(engine, viewProjection, view.eye);
  gl_.glDisable(GL_CULL_FACE);
  gl_.glDisable(GL_DEPTH_TEST);
}

}  // namespace platform::gl
