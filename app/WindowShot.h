// The launcher's window runs that end by themselves: one frame saved as a PNG (--screenshot)
// and the window benchmark (--bench-window). Both play the chosen level with the autopilot up
// to the moment asked for, then open the window.
#pragma once

#include <ostream>

#include "app/LaunchOptions.h"
#include "platform/core/Engine.h"

namespace app {

// Exit code 0 once the PNG is written; 1 with one error line when no window opens or the file
// cannot be written.
int RunScreenshot(platform::Engine& engine, const LaunchOptions& options, std::ostream& err);

// Prints one line per quality level:
// "quality <name>: <fps> fps, <ms> ms cpu/frame, <n> draw calls, <n> triangles".
int RunBenchWindow(platform::Engine& engine, const LaunchOptions& options, std::ostream& out,
                   std::ostream& err);

}  // namespace app
