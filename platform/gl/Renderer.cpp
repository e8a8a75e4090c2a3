/*
 * Ties the scene, the widgets and the window together for each frame. Attach makes the three GL
 * helpers and Detach drops them; in between, Render draws the scene into the offscreen target,
 * paints widgets and ads, and presents. With a presenter set, a finished frame waits, marked by
 * unshown_, until the next Render or a call to PresentLast shows it.
 */
#include "platform/gl/Renderer.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/gl/AdPainter.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/SoftwareRenderer.h"
#include "platform/gl/WidgetPainter.h"
#include "platform/quality/QualitySettings.h"

namespace platform::gl {

Renderer::~Renderer() = default;

bool Renderer::Attach(ProcLoader loader, std::string& error) {
  if (!LoadGl(gl_, loader, error)) return false;
  const auto* name = reinterpret_cast<const char*>(gl_.glGetString(GL_RENDERER));
  software_ = name && IsSoftwareRenderer(name);
  if (software_) Log::Info(std::string("Multisampling is off: ") + name + " draws on the CPU");
  std::string fontError;
  // font_ outlives Detach, so attaching again does not load it twice.
  if (!font_.loaded() && !font_.Load(ShippedFonts(), fontError))
    Log::Warning("Window text is off: " + fontError);
  auto scene = std::make_unique<SceneRenderer>(gl_);
  auto ui = std::make_unique<UiRenderer>(gl_);
  auto target = std::make_unique<RenderTarget>(gl_);
  // The helpers stay local until all three are ready, so a failed first Attach leaves attached()
  // false and Render does nothing.
  if (!scene->Init(error) || !ui->Init(font_, error) || !target->Init(error)) return false;
  scene_ = std::move(scene);
  ui_ = std::move(ui);
  target_ = std::move(target);
  return true;
}

void Renderer::Detach() {
  unshown_ = false;
  // The presenter is dropped too, so it has to be set again after the next Attach.
  present_ = nullptr;
  target_.reset();
  scene_.reset();
  ui_.reset();
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file, std::string& error) const {
  if (!attached()) {
    error = "no window to take a screenshot of";
    return false;
  }
  return gl::SaveScreenshot(gl_, static_cast<int>(viewport_.x), static_cast<int>(viewport_.y), file,
                            error);
}

Frame Renderer::ReadScreenshot() const {
  if (!attached()) return {};
  return ReadFrame(gl_, static_cast<int>(viewport_.x), static_cast<int>(viewport_.y));
}

void Renderer::PresentLast() {
  if (unshown_ && present_) present_();
  unshown_ = false;
}

void Renderer::Render() {
  if (!attached()) return;
  const auto* quality = engine_.findSystem<QualitySettings>();
  const int samples =
      quality && (!software_ || softwareSamples_) ? quality->current().antiAliasing : 0;
  // At a scale of 0.5 a 1280 by 720 window gets a 640 by 360 scene; 0.1 is raised to 0.25.
  const float scale = quality ? std::clamp(quality->current().renderScale, 0.25f, 1.0f) : 1;
  const int width = static_cast<int>(viewport_.x), height = static_cast<int>(viewport_.y);
  // The scene always goes through the target, so the window needs no depth buffer of its own.
  Vec2 drawn = {std::max(1.0f, std::round(viewport_.x * scale)),
                std::max(1.0f, std::round(viewport_.y * scale))};
  target_->Begin(static_cast<int>(drawn.x), static_cast<int>(drawn.y), samples);
  scene_->debugDraw = debugDraw_;
  scene_->Draw(engine_, drawn);
  // The widgets are laid out while the renderer's threads still draw the scene, which the swap
  // and the upscale wait for.
  UiCanvas canvas = UiCanvas::For(viewport_);
  ui_->Begin(viewport_);
  PaintWidgets(*ui_, engine_, canvas);
  PaintAds(*ui_, engine_, viewport_);
  // The waiting frame has to be shown before Present draws over the window's buffer.
  PresentLast();
  target_->Present(width, height);
  // Ended after Present, which covers the whole window and would hide widgets drawn before it.
  ui_->End();
  // Hands the frame to the renderer's threads now rather than at the swap.
  gl_.glFlush();
  unshown_ = present_ != nullptr;
  ++framesDrawn_;
}

}  // namespace platform::gl
