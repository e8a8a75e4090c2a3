// One prize segment of the gift spinner's wheel: what it pays and the picture the popup shows.
#pragma once

#include "platform/core/Component.h"
#include "platform/ui/Image.h"

enum class RewardType { Coins = 0, Item = 1 };

class SpinnerItem : public platform::Component {
 public:
  RewardType GiftType = RewardType::Coins;
  platform::ui::SpriteRef RewardImage;
  int RewardAmount = 200;

  void AddReward();
};
