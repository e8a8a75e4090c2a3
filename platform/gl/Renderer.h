// The window's renderer: once per frame, in the engine's render phase, draws the 3D scene and
// then the on-screen widgets over it. Until a window attaches its OpenGL context (headless
// runs never do) it draws nothing.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/gl/FontAtlas.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/UiRenderer.h"

namespace platform::gl {

class Renderer final : public EngineSystem {
 public:
  explicit Renderer(Engine& engine) : engine_(engine) {}
  ~Renderer() override;

  // Takes over a current OpenGL context; false (with `error`) when the shaders do not build.
  // A font that cannot be read is logged once and text is left out.
  bool Attach(ProcLoader loader, std::string& error);
  // Releases the GL objects; call while the context is still current.
  void Detach();
  bool attached() const { return scene_ != nullptr; }

  void SetViewport(Vec2 pixels) { viewport_ = pixels; }
  Vec2 viewport() const { return viewport_; }
  long framesDrawn() const { return framesDrawn_; }
  // Colliders drawn over the models (`--debug-draw`).
  void SetDebugDraw(bool on) { debugDraw_ = on; }
  // A renderer that draws on the CPU leaves out the quality level's multisampling, since there
  // each sample costs about as much as a pixel; this draws it all the same, to check that path.
  void AllowSoftwareMultisampling(bool on) { softwareSamples_ = on; }
  // What the last frame's 3D scene cost.
  FrameStats lastFrame() const { return scene_ ? scene_->stats() : FrameStats{}; }

  // Shows the frame drawn before, from inside the next frame once its scene is handed to the
  // GL, so the drawing thread prepares a frame while the software renderer's threads still
  // finish the last one (at one frame of extra delay). Without one, the caller shows each
  // frame after Render(), as before.
  void SetPresenter(std::function<void()> present) { present_ = std::move(present); }
  // Shows the last frame drawn when the presenter has not yet.
  void PresentLast();

  // The last frame drawn, as a PNG.
  bool SaveScreenshot(const std::filesystem::path& file, std::string& error) const;
  // The last frame drawn, to be written later (empty when no window is attached).
  Frame ReadScreenshot() const;

  void Render() override;

 private:
  Engine& engine_;
  GlApi gl_;
  FontAtlas font_;
  std::unique_ptr<SceneRenderer> scene_;
  std::unique_ptr<UiRenderer> ui_;
  std::unique_ptr<RenderTarget> target_;
  Vec2 viewport_{1280, 720};
  long framesDrawn_ = 0;
  bool debugDraw_ = false;
  bool software_ = false;  // the GL draws on the CPU
  bool softwareSamples_ = false;
  std::function<void()> present_;
  bool unshown_ = false;  // a frame is drawn that the presenter has not shown
};

}  // namespace platform::gl
