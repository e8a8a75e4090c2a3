// The application and device facade: URLs, quitting, version and identity, reachability and
// screen sleep. Desktop and headless runs record what was asked so tests can see it.
#pragma once

#include <string>
#include <vector>

namespace platform {

enum class Reachability { NotReachable, ViaCarrier, ViaLocalArea };

class Application {
 public:
  static constexpr int kNeverSleep = -1;
  static constexpr int kSystemSetting = -2;

  // Opens the URL with the desktop's opener when a window exists; never through a shell.
  void OpenURL(const std::string& url);
  const std::vector<std::string>& openedUrls() const { return openedUrls_; }
  // Lets the desktop opener run (a windowed run); headless runs only record.
  void SetDesktopOpener(bool on) { desktopOpener_ = on; }

  void Quit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  std::string version() const { return CITYBUS_VERSION; }
  const std::string& identifier() const { return identifier_; }
  void SetIdentifier(std::string id) { identifier_ = std::move(id); }

  Reachability internetReachability() const { return reachability_; }
  void SetInternetReachability(Reachability r) { reachability_ = r; }

  int sleepTimeout() const { return sleepTimeout_; }
  void SetSleepTimeout(int timeout) { sleepTimeout_ = timeout; }

 private:
  std::vector<std::string> openedUrls_;
  std::string identifier_ = "com.citybus.driving";
  Reachability reachability_ = Reachability::ViaLocalArea;  // a desktop is taken to be online
  int sleepTimeout_ = kSystemSetting;
  bool quitRequested_ = false;
  bool desktopOpener_ = false;
};

}  // namespace platform
