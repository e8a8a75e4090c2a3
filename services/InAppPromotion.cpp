#include "services/InAppPromotion.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

void InAppPromotion::OnEnable() {
  StartCoroutine(NextIcon());
}

platform::Routine InAppPromotion::NextIcon() {
  co_await platform::WaitForSeconds(NextIconDelay);
  // One step per activation; the last icon stays.
  if (count >= static_cast<int>(CrossPromotionIcons.size()) - 1) co_return;
  ++count;
  if (ButtonImage) ButtonImage->sprite = CrossPromotionIcons[count];
  if (count < static_cast<int>(CrossPromotionLinks.size())) {
    gameurl = CrossPromotionLinks[count];
  } else {
    // An icon without its link must not open the previous game's page.
    gameurl.clear();
    platform::Log::Error("InAppPromotion: no link for icon " + std::to_string(count));
  }
}

void InAppPromotion::OpenLink() {
  if (gameurl.empty()) return;
  engine().application().OpenURL(gameurl);
}
