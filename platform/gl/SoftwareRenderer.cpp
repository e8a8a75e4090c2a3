#include "platform/gl/SoftwareRenderer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string>

namespace platform::gl {

bool IsSoftwareRenderer(std::string_view glRenderer) {
  // Mesa's own rasterizers, Google's (alone or under ANGLE) and Apple's. Plain "LLVM" is not
  // one: Mesa names it in the strings of hardware drivers that compile shaders with it.
  constexpr std::array<std::string_view, 5> kSoftware = {"llvmpipe", "softpipe", "swrast",
                                                         "swiftshader", "software renderer"};
  std::string lower(glRenderer);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return std::any_of(kSoftware.begin(), kSoftware.end(),
                     [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

}  // namespace platform::gl
