#include "platform/gl/Renderer.h"

#include "platform/core/Log.h"
#include "platform/gl/AdPainter.h"
#include "platform/gl/Screenshot.h"
#include "platform/gl/WidgetPainter.h"

namespace platform::gl {

Renderer::~Renderer() = default;

bool Renderer::Attach(ProcLoader loader, std::string& error) {
  if (!LoadGl(gl_, loader, error)) return false;
  std::string fontError;
  if (!font_.loaded() && !font_.Load(kDefaultFont, fontError))
    Log::Warning("Window text is off: " + fontError);
  auto scene = std::make_unique<SceneRenderer>(gl_);
  auto ui = std::make_unique<UiRenderer>(gl_);
  if (!scene->Init(error) || !ui->Init(font_, error)) return false;
  scene_ = std::move(scene);
  ui_ = std::move(ui);
  return true;
}

void Renderer::Detach() {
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

void Renderer::Render() {
  if (!attached()) return;
  gl_.glViewport(0, 0, static_cast<GLsizei>(viewport_.x), static_cast<GLsizei>(viewport_.y));
  scene_->debugDraw = debugDraw_;
  scene_->Draw(engine_, viewport_);
  UiCanvas canvas = UiCanvas::For(viewport_);
  ui_->Begin(viewport_);
  PaintWidgets(*ui_, engine_, canvas);
  PaintAds(*ui_, engine_, viewport_);
  ui_->End();
  ++framesDrawn_;
}

}  // namespace platform::gl
