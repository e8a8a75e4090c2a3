// Stand-in for the Android activity's package manager: answers whether an installed app has a
// launch intent. Desktop and headless runs have no store app unless a setting installs one.
#pragma once

#include <set>
#include <string>

#include "platform/core/Engine.h"

namespace platform::ads {

class PackageManager final : public EngineSystem {
 public:
  explicit PackageManager(Engine&) {}

  bool HasLaunchIntent(const std::string& package) const { return installed_.contains(package); }
  void SetInstalled(const std::string& package, bool installed);

 private:
  std::set<std::string> installed_;
};

}  // namespace platform::ads
