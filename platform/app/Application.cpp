#include "platform/app/Application.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace platform {
namespace {

// Only web and store links are handed on; anything else could name a local program or file.
bool IsOpenableScheme(const std::string& url) {
  for (const char* scheme : {"http://", "https://", "market://", "itms-apps://", "mailto:"})
    if (url.rfind(scheme, 0) == 0) return true;
  return false;
}

}  // namespace

void Application::OpenURL(const std::string& url) {
  openedUrls_.push_back(url);
  Log::Info("Open URL: " + url);
  if (!desktopOpener_) return;
  if (!IsOpenableScheme(url)) {
    Log::Warning("Not opening a link of unknown kind: " + url);
    return;
  }
  // The URL travels as one argument of xdg-open: no shell ever parses it.
  std::string program = "xdg-open";
  std::string arg = url;
  char* argv[] = {program.data(), arg.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning("No desktop opener for " + url);
    return;
  }
  // Reap the opener when it exits, so no finished child lingers.
  std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
}

}  // namespace platform
