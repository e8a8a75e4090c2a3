// The main menu's free gift: claims the timed reward when it is due and pays it where the
// player sees it (into the balance its unit names, with a line saying what came), or says how
// long until the next one.
#pragma once

#include <string>

#include "platform/core/Component.h"
#include "platform/ui/Label.h"

class FreeGift : public platform::Component {
 public:
  platform::Handle<platform::ui::Label> message;  // shown for a few seconds after a press
  int rewardIndex = 0;                            // the timed reward the button claims

  void Claim();

 private:
  void Say(const std::string& text);
};
