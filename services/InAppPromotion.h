// The cross-promotion button: each time it shows, it waits a moment and moves on to the next
// promoted game's icon and link; a press opens the link of the icon shown.
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

class InAppPromotion : public platform::Component {
 public:
  platform::Handle<platform::ui::Image> ButtonImage;
  std::vector<platform::ui::SpriteRef> CrossPromotionIcons;  // the first is shown by the scene
  std::vector<std::string> CrossPromotionLinks;              // one per icon, same index
  float NextIconDelay = 3;                                   // seconds of scaled time

  // The promotion button.
  void OpenLink();

  void OnEnable() override;

 private:
  std::string gameurl;
  int count = 0;

  platform::Routine NextIcon();
};
