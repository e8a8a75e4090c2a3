// A desktop window with an OpenGL 3.3 core context, on SDL2.
#pragma once

#include <string>

#include "platform/core/Math.h"
#include "platform/window/SdlLibrary.h"

namespace platform {

struct WindowSettings {
  std::string title = "citybus";
  int width = 1280;
  int height = 720;
  bool hidden = false;  // for checks that only read pixels back
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Opens the window and makes its context current; false with `error` when it cannot.
  bool Open(const WindowSettings& settings, std::string& error);
  void Close();

  const SdlApi& sdl() const { return *sdl_; }
  // Pixels to draw into, and the factor from window coordinates to them (HiDPI screens).
  Vec2 drawableSize() const;
  float pixelsPerPoint() const;
  void Swap() const { sdl_->SDL_GL_SwapWindow(window_); }
  // Seconds on a steady clock.
  double Now() const;

 private:
  const SdlApi* sdl_ = nullptr;
  SDL_Window* window_ = nullptr;
  SDL_GLContext context_ = nullptr;
};

// A display can be reached (X11 or Wayland), so a window may open.
bool DisplayAvailable();

}  // namespace platform
