// What the window tests share: whether a window opens here at all, a folder of their own for
// the frames they read back (ctest runs tests side by side, so no two share a file), and how
// bright a part of such a frame is.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/core/Engine.h"
#include "platform/window/RunWindow.h"
#include "platform/window/Window.h"

namespace windowtest {

// Empty when a window opens; otherwise why not. A display named but not reachable (a stale
// DISPLAY) is no display either.
inline std::string WindowUnavailable() {
  if (!platform::DisplayAvailable()) return "no display";
  std::string error;
  platform::Window probe;
  platform::WindowSettings hidden;
  hidden.hidden = true;
  return probe.Open(hidden, error) ? std::string() : error;
}

// A fresh temporary folder, removed with it, that frames are shot into.
class FrameFolder {
 public:
  FrameFolder() {
    std::string dir = (std::filesystem::temp_directory_path() / "citybus-frames-XXXXXX").string();
    if (mkdtemp(dir.data())) folder_ = dir;
  }
  ~FrameFolder() {
    if (!folder_.empty()) std::filesystem::remove_all(folder_);
  }
  FrameFolder(const FrameFolder&) = delete;
  FrameFolder& operator=(const FrameFolder&) = delete;

  bool made() const { return !folder_.empty(); }

  // Shows the engine's scene in a window of that size for two frames and saves the last.
  std::filesystem::path Shoot(platform::Engine& engine, int width, int height) {
    const auto file = folder_ / ("frame-" + std::to_string(shots_++) + ".png");
    platform::WindowOptions options;
    options.window.width = width;
    options.window.height = height;
    options.maxFrames = 2;
    options.sound = false;
    options.screenshot = file;
    EXPECT_EQ(platform::RunWindow(engine, options), 0);
    return file;
  }

 private:
  std::filesystem::path folder_;
  int shots_ = 0;
};

// The mean luma of the part of a `width` by `height` RGB frame from (x0, y0) to (x1, y1), given
// in fractions of its width and height.
inline float MeanLuma(const unsigned char* rgb, int width, int height, float x0, float y0, float x1,
                      float y1) {
  float sum = 0;
  int n = 0;
  for (int y = static_cast<int>(height * y0); y < static_cast<int>(height * y1); ++y)
    for (int x = static_cast<int>(width * x0); x < static_cast<int>(width * x1); ++x, ++n) {
      const unsigned char* p = rgb + (y * width + x) * 3;
      sum += 0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2];
    }
  return sum / static_cast<float>(n);
}

}  // namespace windowtest
