// Whether the GL draws on the CPU, told from its renderer string: there every extra sample per
// pixel costs about as much as a pixel, where a GPU resolves them almost for free.
#pragma once

#include <string_view>

namespace platform::gl {

bool IsSoftwareRenderer(std::string_view glRenderer);

}  // namespace platform::gl
