/*
 * Reads the framebuffer into a Frame, then encodes it; the Frame is all that passes between the
 * two steps. Empty pixels mark a size that was zero or negative, and the writer reports them as an
 * error instead of producing a file.
 */
#include "platform/gl/Screenshot.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform::gl {

Frame ReadFrame(const GlApi& gl, int width, int height) {
  Frame frame;
  if (width <= 0 || height <= 0) return frame;
  frame.width = width;
  frame.height = height;
  // Widening before the multiplication keeps the byte count out of int arithmetic.
  frame.pixels.resize(static_cast<std::size_t>(width) * height * 4);
  // Rows without padding match the stride of width * 4 given to the encoder.
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, frame.pixels.data());
  return frame;
}

bool WritePng(const Frame& frame, const std::filesystem::path& file, std::string& error) {
  if (frame.pixels.empty()) {
    error = "nothing to save in " + file.string();
    return false;
  }
  // GL's rows run bottom up; the file's run top down.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(file.c_str(), frame.width, frame.height, 4, frame.pixels.data(),
                     frame.width * 4))
    return true;
  error = "cannot write the screenshot " + file.string();
  return false;
}

bool SaveScreenshot(const GlApi& gl, int width, int height, const std::filesystem::path& file,
                    std::string& error) {
  return WritePng(ReadFrame(gl, width, height), file, error);
}

}  // namespace platform::gl
