// Where the running program lies, so that it can find what was installed beside it.
#pragma once

#include <filesystem>

namespace platform {

// The folder of the running executable, or empty where the system does not say.
std::filesystem::path ExecutableDir();

}  // namespace platform
