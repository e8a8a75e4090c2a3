#include "services/CustomAppUpdate.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "services/VersionNumber.h"

using platform::remoteconfig::RemoteConfigClient;

void CustomAppUpdate::Awake() {
  auto& config = engine().system<RemoteConfigClient>();
  // Tied to this component: a fetch completing after the scene ended finds no one to call.
  config.FetchCompleted.Subscribe(*this,
                                  [this](const auto& response) { CheckAppUpdate(response); });
  config.FetchConfigs(userAttributes{}, appAttributes{});
  appUpdateVersion = VersionKey();
}

std::string CustomAppUpdate::VersionKey() const {
  switch (AppPlatform) {
    case Platform::AppStore:
      return IOSAppVersion;
    case Platform::GooglePlay:
      return AndoidAppVersion;
    case Platform::None:
      break;
  }
  return "";
}

void CustomAppUpdate::CheckAppUpdate(const platform::remoteconfig::ConfigResponse& /*response*/) {
  const auto& config = engine().system<RemoteConfigClient>();
  appUpdateVersion = config.GetString(VersionKey(), "");
  std::string title = config.GetString("AppTitle", "");
  std::string description = config.GetString("ShortDesc", "");
  IsFlexibleUpdate = config.GetBool("IsFlexibleUpdate", false);
  if (!IsNewerThanRunning(appUpdateVersion)) return;
  platform::Log::Info("Update is Available with version : " + appUpdateVersion);
  ShowScreen(title, description);
}

bool CustomAppUpdate::IsNewerThanRunning(const std::string& fetched) const {
  // Compared as numbers: 1.10 is newer than 1.9. Text that is no version never is newer.
  auto remote = VersionNumber::Parse(fetched);
  auto running = VersionNumber::Parse(engine().application().version());
  return remote && running && *remote > *running;
}

void CustomAppUpdate::ShowScreen(const std::string& title, const std::string& description) {
  if (inAppUpdateScreen) inAppUpdateScreen->SetActive(true);
  if (titleText) titleText->text = "Update " + title;
  if (ShortDescText) ShortDescText->text = description;
  if (laterBtn) laterBtn->SetActive(IsFlexibleUpdate);
}

void CustomAppUpdate::UpdateNow() {
  auto& app = engine().application();
  if (app.internetReachability() == platform::Reachability::NotReachable) return;
  if (inAppUpdateScreen) inAppUpdateScreen->SetActive(false);
  app.OpenURL("market://details?id=" + app.identifier());
}
