/*
 * Reads Linux's /proc/self/exe link; the error code turns a failure into an empty path.
 */
#include "platform/app/ExecutablePath.h"

namespace platform {

std::filesystem::path ExecutableDir() {
  std::error_code error;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::path() : exe.parent_path();
}

}  // namespace platform
