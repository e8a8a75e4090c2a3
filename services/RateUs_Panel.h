// The five-star rating panel of the level HUD: a high rating sends the player to the game's
// store page; any submitted rating or a cancel closes the panel for the level-complete panel.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

class RateUs_Panel : public platform::Component {
 public:
  platform::Handle<platform::ui::Button> closeBtn;
  platform::Handle<platform::ui::Button> submitbtn;  // interactable once a rating is chosen
  std::vector<platform::Handle<platform::ui::Button>> starButtons;  // first star first
  // The star's picture unlit and lit, when set: a lit star's glyph turns dark so that it still
  // reads on the yellow face.
  platform::ui::SpriteRef unlitStar, litStar;

  // A star button, with its star number (1 for the first): lights the first _stars stars.
  void review(int _stars);
  void submit();
  void Cancel();
  // Closes the panel and hands over to the level-complete panel.
  void panelactive();

  void Start() override;

 private:
  int stars = 0;

  void ColourStar(const platform::Handle<platform::ui::Button>& star, bool lit);
};
