// Plays the game in a desktop window: the launcher's entry point when a display exists.
#pragma once

#include <filesystem>

#include "platform/core/Engine.h"
#include "platform/window/Window.h"

namespace platform {

struct WindowOptions {
  WindowSettings window;
  long maxFrames = 0;                // 0: until the window closes or the game quits
  std::filesystem::path screenshot;  // when set, the last frame is saved there as a PNG
  bool sound = true;
  bool debugDraw = false;  // colliders drawn over the models
  double maxSeconds = 0;   // 0: no time limit
  bool unpaced = false;    // frames as fast as they come, for measuring
};

// What a window run played, for benchmarks.
struct WindowRun {
  long frames = 0;
  double seconds = 0;                   // wall time
  double drawCalls = 0, triangles = 0;  // summed over the frames
};

// Runs the engine's loaded scene in a window, paced to the target frame rate, with the
// pointer, keyboard, gamepad and sound device attached, until the window is closed (or SDL is
// sent SIGTERM) or the game quits. Returns the exit code: 0, or 1 with one error line when no
// window could open, in which case no frame has run and the caller may carry on headless.
int RunWindow(Engine& engine, const WindowOptions& options = {}, WindowRun* run = nullptr);

}  // namespace platform
