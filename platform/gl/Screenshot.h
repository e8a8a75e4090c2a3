// Saves what the renderer drew: the current framebuffer as a PNG, for checks and bug reports.
#pragma once

#include <filesystem>
#include <string>

#include "platform/gl/GlApi.h"

namespace platform::gl {

// Reads the current framebuffer (`width` by `height` pixels) and writes it top row first;
// false with `error` naming the file when it cannot be written.
bool SaveScreenshot(const GlApi& gl, int width, int height, const std::filesystem::path& file,
                    std::string& error);

}  // namespace platform::gl
