// The complete and fail screens' summary: the time taken, the passengers served, the coins
// earned with the passengers' fares broken out and the stars (stored for the level grid), or
// why the level failed. It sits on an object that stays active, notes the level's start, and
// fills its screen in on the frame after the screen shows, once the level has paid out.
#pragma once

#include <vector>

#include "platform/core/Component.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class EndScreenStats : public platform::Component {
 public:
  static constexpr int kFarePerPassenger = 100;  // coins, as the level controller pays

  platform::Handle<platform::GameObject> screen;
  bool completed = true;  // the complete screen; the fail screen gives a reason instead
  platform::Handle<platform::ui::Label> timeText, passengersText, faresText, coinsText;
  platform::Handle<platform::ui::Label> reasonText;
  std::vector<platform::Handle<platform::ui::Image>> stars;
  platform::ui::SpriteRef starEarned, starMissing;

  void Start() override;
  void LateUpdate() override;

 private:
  void Fill();
  std::string Reason() const;
  bool TimeIsUp() const;

  int coinsAtStart_ = 0;
  float timeLimit_ = 0;
  bool filled_ = false;
};
