// Saves what the renderer drew: the current framebuffer as a PNG, for checks and bug reports.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/gl/GlApi.h"

namespace platform::gl {

// What the current framebuffer showed: RGBA, bottom row first, as GL reads it.
struct Frame {
  int width = 0, height = 0;
  std::vector<unsigned char> pixels;
};
Frame ReadFrame(const GlApi& gl, int width, int height);

// Writes a frame top row first; false with `error` naming the file when it cannot be written.
// Needs no window: a run that ends with a screenshot encodes it once the window has let go of
// its memory, as the encoder holds another copy of the picture.
bool WritePng(const Frame& frame, const std::filesystem::path& file, std::string& error);

// Reads the current framebuffer (`width` by `height` pixels) and writes it.
bool SaveScreenshot(const GlApi& gl, int width, int height, const std::filesystem::path& file,
                    std::string& error);

}  // namespace platform::gl
