/*
 * Shows one tutorial object at a time until a stored flag says the tutorial is done; Start shows
 * the first, and GuideUser moves on.
 */
#include "play/UserTutorialScript.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "state/GameConfiguration.h"

namespace {
const std::string kFirstTime = "FirstTime";
}

void UserTutorialScript::Start() {
  if (GameConfiguration::GetIntegerKeyValue(kFirstTime) != 0 || ObjectsArray.empty()) return;
  if (ObjectsArray[0]) ObjectsArray[0]->SetActive(true);
}

void UserTutorialScript::GuideUser() {
  if (GameConfiguration::GetIntegerKeyValue(kFirstTime) != 0) return;
  ++count;
  const int n = static_cast<int>(ObjectsArray.size());
  // With three objects, calls 1 and 2 show objects 1 and 2, call 3 changes nothing, and call 4
  // hides them all and saves the flag.
  if (count < n) {
    ShowOnly(count);
  } else if (count > n) {
    ShowOnly(-1);
    GameConfiguration::SetIntegerKeyValue(kFirstTime, 1);
    engine().prefs().Save();
  }
  platform::Log::Info("tutorial count :" + platform::ToText(count));
}

void UserTutorialScript::ShowOnly(int step) {
  for (auto& object : ObjectsArray)
    if (object) object->SetActive(false);
  if (step >= 0 && ObjectsArray[step]) ObjectsArray[step]->SetActive(true);
}
