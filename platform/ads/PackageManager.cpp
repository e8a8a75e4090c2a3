/*
 * Keeps the set of installed package names; repeating a change has no effect.
 */
#include "platform/ads/PackageManager.h"

namespace platform::ads {

void PackageManager::SetInstalled(const std::string& package, bool installed) {
  if (installed)
    installed_.insert(package);
  else
    installed_.erase(package);
}

}  // namespace platform::ads
