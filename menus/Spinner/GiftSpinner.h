// The gift spinner: a wheel on 2D physics that the player spins once per stored spin; the prize
// segment under the pointer when it stops goes into a popup, may be doubled by a video, and is
// paid in coins on collect.
#pragma once

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/physics2d/Rigidbody2D.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

class GiftSpinner : public platform::Component {
 public:
  static inline platform::Handle<GiftSpinner> Instance;
  static inline const std::string SpinsKey = "Spins";

  int SpinsLeft = 1;
  float minTorque = -800;  // negative turns the wheel clockwise
  float maxTorque = -1000;
  float torqueCalculated = 0;
  int currentReward = 0;
  bool isSpinned = false;
  platform::Handle<platform::GameObject> Wheel;
  platform::Handle<platform::GameObject> Item;  // the segment that last entered the pointer
  platform::Handle<platform::Rigidbody2D> rbody2D;
  platform::Handle<platform::GameObject> RootObject;
  platform::Handle<platform::GameObject> RewardPopUpScreen;
  platform::Handle<platform::GameObject> Coins2xButton;
  platform::Handle<platform::ui::Image> RewardIcon;
  platform::Handle<platform::ui::Label> rewardAmountText;

  void RotateWheel();
  void RewardUserGift();
  void UpdatePopScreen(int amount, const platform::ui::SpriteRef& rwrdImg);
  void WatchVideo2X();
  void Double_Coins();
  void CollectCoins();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;

 private:
  platform::Routine ArmStopDetection();
  // A spin whose prize is not shown yet; closing the screen mid-spin must not lose it.
  bool prizePending_ = false;
};
