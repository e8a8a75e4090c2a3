#include "services/CustomAppUpdate.h"

#include <algorithm>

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

namespace {

std::size_t Characters(const std::string& text) {
  return static_cast<std::size_t>(
      std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

// The bytes of the first `count` characters of the UTF-8 `text`.
std::size_t BytesOf(const std::string& text, std::size_t count) {
  std::size_t end = 0;
  for (std::size_t kept = 0; end < text.size() && kept < count; ++kept) {
    ++end;
    while (end < text.size() && (text[end] & 0xC0) == 0x80) ++end;
  }
  return end;
}

// `text` when it has at most `limit` characters, else the whole words of it that fit with
// "..." after them (one warning line): a remote text is written for a store page, not for this
// screen. A first word longer than the screen is cut inside.
std::string Fitted(const std::string& text, std::size_t limit, const char* what) {
  if (limit == 0 || Characters(text) <= limit) return text;
  platform::Log::Warning(std::string("The update's ") + what + " is too long for its screen; cut");
  std::string cut = text.substr(0, BytesOf(text, limit > 3 ? limit - 3 : 0));
  const std::size_t space = cut.find_last_of(' ');
  if (text[cut.size()] != ' ' && space != std::string::npos && space > 0) cut.resize(space);
  while (!cut.empty() && cut.back() == ' ') cut.pop_back();
  return cut + "...";
}

}  // namespace

void CustomAppUpdate::ShowScreen(const std::string& title, const std::string& description) {
  if (inAppUpdateScreen) inAppUpdateScreen->SetActive(true);
  if (titleText) titleText->text = "Update " + Fitted(title, titleLimit, "title");
  if (ShortDescText) ShortDescText->text = Fitted(description, descriptionLimit, "description");
  if (laterBtn) laterBtn->SetActive(IsFlexibleUpdate);
}

void CustomAppUpdate::UpdateNow() {
  auto& app = engine().application();
  if (app.internetReachability() == platform::Reachability::NotReachable) return;
  if (inAppUpdateScreen) inAppUpdateScreen->SetActive(false);
  app.OpenURL("market://details?id=" + app.identifier());
}
