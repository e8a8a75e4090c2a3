#include "platform/window/Window.h"

#include <cstdlib>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace platform {
namespace {

// Phones get GLES 3.0, desktops OpenGL 3.3 core; the shaders are written for both.
struct ContextKind {
  int minor;
  SDL_GLprofile profile;
  const char* name;
};
#if defined(CITYBUS_GLES)
constexpr ContextKind kContext{0, SDL_GL_CONTEXT_PROFILE_ES, "OpenGL ES 3.0"};
#else
constexpr ContextKind kContext{3, SDL_GL_CONTEXT_PROFILE_CORE, "OpenGL 3.3"};
#endif

}  // namespace

bool DisplayAvailable() {
  auto set = [](const char* name) {
    const char* value = std::getenv(name);
    return value && *value;
  };
  return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

Window::~Window() {
  Close();
}

bool Window::Open(const WindowSettings& settings, std::string& error) {
  const SdlApi* sdl = LoadSdl(error);
  if (!sdl) return false;
  if (sdl->SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR) != 0) {
    error = std::string("cannot start SDL video: ") + sdl->SDL_GetError();
    return false;
  }
  sdl_ = sdl;
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kContext.minor);
  sdl->SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, kContext.profile);
  sdl->SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  sdl->SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws depth offscreen
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                 (settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN);
  window_ = sdl->SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, settings.width, settings.height, flags);
  if (window_) context_ = sdl->SDL_GL_CreateContext(window_);
  if (!context_) {
    error = std::string("cannot open an ") + kContext.name + " window: " + sdl->SDL_GetError();
    Close();
    return false;
  }
  // The frame pacer keeps time; waiting for the display as well would halve slow rates.
  sdl->SDL_GL_SetSwapInterval(0);
  return true;
}

void Window::Close() {
  if (!sdl_) return;
  if (context_) sdl_->SDL_GL_DeleteContext(context_);
  if (window_) sdl_->SDL_DestroyWindow(window_);
  context_ = nullptr;
  window_ = nullptr;
  sdl_->SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
  sdl_ = nullptr;
  // A software renderer frees tens of megabytes with its context; the next window would
  // otherwise start on top of what the allocator keeps of them.
#ifdef __GLIBC__
  malloc_trim(0);
#endif
}

Vec2 Window::drawableSize() const {
  int w = 0, h = 0;
  sdl_->SDL_GL_GetDrawableSize(window_, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::pixelsPerPoint() const {
  int w = 0, h = 0;
  sdl_->SDL_GetWindowSize(window_, &w, &h);
  return w > 0 ? drawableSize().x / w : 1;
}

double Window::Now() const {
  return static_cast<double>(sdl_->SDL_GetPerformanceCounter()) /
         static_cast<double>(sdl_->SDL_GetPerformanceFrequency());
}

}  // namespace platform
