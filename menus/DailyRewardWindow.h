// The daily reward window: shows the claimed day's reward in a popup, doubles it when the
// video completes, and pays it under the reward's unit name (coins for a "Coins" reward).
#pragma once

#include <string>
#include <vector>

#include "menus/DailyRewards.h"
#include "menus/RewardedVideoPrompt.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class DailyRewardWindow : public platform::Component {
 public:
  static inline platform::Handle<DailyRewardWindow> instance;

  platform::Handle<DailyRewards> dailyRewards;
  int currentReward = 0;
  std::string keystring;
  platform::Handle<platform::ui::Button> button2xCoins;
  platform::Handle<platform::GameObject> rewardPopup;
  platform::Handle<platform::ui::Label> rewardText;
  platform::Handle<platform::ui::Image> rewardImage;
  platform::Handle<platform::ui::Button> collectButton;
  platform::Handle<platform::ui::Button> claimButton;
  std::vector<platform::Handle<platform::ui::Button>> closeButtons;
  platform::Handle<platform::ui::Label>
      dayText;  // that today's gift is ready, or when to come back
  // When set, the 2x video is asked for through it, so that a video not ready says so.
  platform::Handle<RewardedVideoPrompt> noVideo;

  void OnClaimPrize(int day);
  void On2XCoins();
  void CollectCoins();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  void OnInitialize();
  void Close();
  platform::rewards::RewardEvent<int>::Token claimToken_ = 0;
  platform::rewards::RewardEvent<>::Token initToken_ = 0;
  platform::rewards::RewardEvent<>::Token doubleToken_ = 0;
};
