// The update check: fetches the remote configuration once when created and, when the store
// holds a newer version than the running one, shows the update screen with the remote title
// and description. A flexible update may be postponed.
#pragma once

#include <cstddef>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/remoteconfig/RemoteConfigClient.h"
#include "platform/ui/Label.h"

class CustomAppUpdate : public platform::Component {
 public:
  enum class Platform : int { None = 0, GooglePlay = 1, AppStore = 2 };
  // The fetch's targeting records; this game targets nothing.
  struct userAttributes {};
  struct appAttributes {};

  std::string appUpdateVersion;  // first the version key, then the version fetched under it
  bool IsFlexibleUpdate = false;
  platform::Handle<platform::GameObject> inAppUpdateScreen;
  platform::Handle<platform::GameObject> laterBtn;
  platform::Handle<platform::ui::Label> titleText;
  platform::Handle<platform::ui::Label> ShortDescText;
  Platform AppPlatform = Platform::None;
  // Characters the screen has room for (0: no limit). A longer remote title or description is
  // cut at a word with a warning, rather than spilling over the screen's buttons.
  std::size_t titleLimit = 0;
  std::size_t descriptionLimit = 0;

  // Runs on every completed fetch while this component exists.
  void CheckAppUpdate(const platform::remoteconfig::ConfigResponse& response);
  // The screen's update button: opens the store page of the game when online.
  void UpdateNow();

  void Awake() override;

 private:
  std::string AndoidAppVersion = "AndroidUpdateVersion";
  std::string IOSAppVersion = "IOSUpdateVersion";

  std::string VersionKey() const;
  bool IsNewerThanRunning(const std::string& fetched) const;
  void ShowScreen(const std::string& title, const std::string& description);
};
