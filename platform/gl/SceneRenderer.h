// Draws the 3D scene from the main camera (or, without one, from behind the object tagged
// "Player"), as passes: the sun's shadow map, the opaque models front to back with repeated
// meshes instanced, the sky, then the see-through models and the particles far to near. What is
// drawn comes from the mesh, line, sprite and particle renderers; colliders only in the debug view.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Handle.h"
#include "platform/gl/ColliderDebugDraw.h"
#include "platform/gl/FrameLook.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Mat4.h"
#include "platform/gl/MeshCache.h"
#include "platform/gl/SceneView.h"
#include "platform/gl/ShaderProgram.h"
#include "platform/gl/ShadowMap.h"
#include "platform/quality/QualitySettings.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleEmitter.h"
#include "platform/render/PointLights.h"

namespace platform::gl {

struct FrameStats {
  int drawCalls = 0;
  long triangles = 0;
};

class SceneRenderer {
 public:
  explicit SceneRenderer(const GlApi& gl);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  bool Init(std::string& error);
  // Draws into the bound framebuffer, `viewport` pixels large.
  void Draw(Engine& engine, Vec2 viewport);
  const FrameStats& stats() const { return stats_; }
  bool debugDraw = false;  // colliders over the models

 private:
  struct Item {
    const GpuModel* model;
    Instance instance;
    float distance;  // from the eye
    bool castShadows;
    Vec3 center;  // of the bounding sphere, in the world
    float radius;
    bool additive;                // see-through light, added rather than blended
    bool shadowed = false;        // may stand in the sun's shadowed square
    const void* owner = nullptr;  // the renderer it came from, while it is drawn
  };
  struct Batch {
    const GpuModel* model;
    std::size_t first, count;  // into the instance buffer, in instances
    bool castShadows;
    bool additive;
    bool muddy;     // some instance has dirt to show
    bool shadowed;  // some instance may stand in the sun's shadowed square
  };
  // The view cut in two at the end of the shadows: the near part drawn with the lookups, the
  // far part without. Each part keeps the whole view's depth values.
  struct DepthSplit {
    Mat4 nearViewProjection, farViewProjection;
    float nearTo, farFrom;   // window depth where the near part ends and the far one starts
    float fadeFrom, fadeTo;  // metres from the eye over which the shadows fade out
  };
  struct Ribbon {
    Handle<LineRenderer> owner;
    std::vector<Vec3> points;
    MeshRef mesh;
  };

  void Collect(Engine& engine, const Mat4& viewProjection, Vec3 eye, float reach);
  void CollectLines(Engine& engine);
  void Add(const MeshRef& mesh, const Mat4& pose, Instance instance, bool transparent,
           bool castShadows, Vec3 eye, float reach, const float (*planes)[4], bool additive = false,
           const void* owner = nullptr, const MeshRenderer* lit = nullptr);
  float LampLightOn(const MeshRenderer& renderer);
  bool NearShadowedSquare(Vec3 center, float radius) const;
  void MakeBatches(std::vector<Item>& items, bool byModel, std::vector<Batch>& out);
  void DrawBatches(const std::vector<Batch>& batches, bool depthOnly);
  // Outside the shadowed square the lookups would find no shadow, so they are left out.
  const ShaderProgram& Models(bool muddy, bool shadowed) const {
    return *modelVariants_[static_cast<std::size_t>((shadowed && shadowLookup_ ? 2 : 0) + muddy)];
  }
  void MarkShadowed(std::vector<Item>& items, const Mat4& sunMatrix, float reach);
  static std::optional<DepthSplit> Split(const ViewPose& view, float aspect, float end);
  void SplitAtShadowEnd(Vec3 eye, Vec3 forward, float end);
  std::unique_ptr<ShaderProgram> MakeModels(bool shadowed, bool mud, std::string& error) const;
  void UseShadowLookup(bool lookup);
  enum class Made { Not, Built, Failed };
  bool Ready(Made& made, const char* what, const std::function<bool(std::string&)>& build);
  void PrepareModels(const ShaderProgram& program, const FrameLook& look,
                     const Mat4& viewProjection, Vec3 eye, const float (&fade)[2]) const;
  void PlaceCastersAhead();
  void DrawShadows(const Mat4& sunMatrix);
  void DrawSunMap(const QualityLevel& level, Vec3 focus, Vec3 towardSun, Vec2 viewport);
  void DrawModels(const FrameLook& look, const Mat4& viewProjection, Vec3 eye,
                  const std::optional<DepthSplit>& split);
  // The shadowed (or unshadowed) model programs draw in `viewProjection` from now on.
  void UseViewProjection(bool shadowed, const Mat4& viewProjection) const;
  void DrawPart(const std::vector<Batch>& batches, bool shadowed, const Mat4& viewProjection,
                float depthFrom, float depthTo);
  void DrawSky(const FrameLook& look, const Mat4& viewProjection, float time);
  void DrawParticles(Engine& engine, const FrameLook& look, const Mat4& viewProjection,
                     const ViewPose& view);
  void DrawEmitter(const ParticleEmitter& emitter, Vec3 origin, Vec3 direction, int count);
  void SetLook(const ShaderProgram& program, const FrameLook& look) const;
  FrameLook Eased(FrameLook look, float dt);

  const GlApi& gl_;
  // Unshadowed, then shadowed, each without and with mud; null until first needed.
  std::vector<std::unique_ptr<ShaderProgram>> modelVariants_;
  bool shadowLookup_ = false;  // this frame's
  bool unbuildable_ = false;   // the shadowed programs failed to build
  // The cheap sky stands in for the full one on the lowest quality level.
  ShaderProgram depth_, fullSky_, cheapSky_, particles_;
  Made cheapSkyMade_ = Made::Not, debugMade_ = Made::Not;
  const ShaderProgram* sky_ = &fullSky_;
  MeshCache meshes_;
  // Drawn in turn, one a frame; the models sample last frame's (see DrawSunMap).
  ShadowMap shadows_[2];
  long drawnIn_[2] = {-1, -1};  // the frame each was last drawn in
  long frames_ = 0;
  const ShadowMap* sunlight_ = &shadows_[0];  // the one this frame's models sample
  // Where each caster stood last frame, and stands now.
  std::unordered_map<const void*, Vec3> castFrom_, castAt_;
  ColliderDebugDraw debug_;
  GLuint instanceBuffer_ = 0, emptyVao_ = 0;
  MeshRef card_;
  std::vector<Ribbon> ribbons_;
  std::vector<Item> opaque_, transparent_, casters_, far_;
  std::vector<const PointLights*> lamps_;                     // this frame's, after dark only
  std::unordered_map<const GameObject*, float> lampLightOn_;  // each whole model's, this frame
  Vec3 casterFocus_;       // the shadowed square's middle, on the ground
  float casterReach_ = 0;  // how far from it casters are drawn; 0 without shadows
  std::vector<Instance> instances_;
  std::vector<Batch> opaqueBatches_, farBatches_, transparentBatches_, casterBatches_;
  ui::Color grading_{0, 0, 0, 0};  // contrast, saturation, temperature, on
  ui::Color gradedFog_;            // the sky's horizon as the graded models meet it
  float particleShare_ = 1;
  FrameStats stats_;
  std::optional<FrameLook> shown_;  // what the last frame showed of snow, wet and leaves
};

}  // namespace platform::gl
