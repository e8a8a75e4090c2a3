#include "platform/gl/Screenshot.h"

#include <vector>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace platform::gl {

bool SaveScreenshot(const GlApi& gl, int width, int height, const std::filesystem::path& file,
                    std::string& error) {
  if (width <= 0 || height <= 0) {
    error = "nothing to save in " + file.string();
    return false;
  }
  std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
  gl.glPixelStorei(GL_PACK_ALIGNMENT, 1);
  gl.glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  // GL's rows run bottom up; the file's run top down.
  stbi_flip_vertically_on_write(1);
  if (stbi_write_png(file.c_str(), width, height, 4, pixels.data(), width * 4)) return true;
  error = "cannot write the screenshot " + file.string();
  return false;
}

}  // namespace platform::gl
