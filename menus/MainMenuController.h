// The main menu: panels and prompts, the coin balance, which level buttons of the selected mode
// are open, the picked level, and the load of the gameplay scene behind the loading screen.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/Notification.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

// Holds the menu's widgets, its coin and level state and the handlers for its taps in one
// component. Other menu parts reach it through the static `instance`: ModeSelection uses it to
// play the click sound, refresh the lock pictures and open the level screen. Two scene names are
// kept side by side, with a separate field for the one to load. An unlock by video spans several
// calls, so its progress is kept in private fields between them.
class MainMenuController : public platform::Component {
 public:
  using Object = platform::Handle<platform::GameObject>;
  using ButtonRef = platform::Handle<platform::ui::Button>;
  using LabelRef = platform::Handle<platform::ui::Label>;

  // Starts empty, and ModeSelection tests it before use: without a registered menu a mode can
  // still be chosen and stored, while the sound, the lock pictures and the level screen are left
  // out.
  static inline platform::Handle<MainMenuController> instance;

  std::string GameShare =
      "Drive passengers across the city in City Bus Driving! "
      "https://play.google.com/store/apps/details?id=com.citybus.driving";
  Object MainMenuPanel;
  ButtonRef StartBtn, privacyBtn, rateUsBtn, moreGamesBtn, exitBtn;
  ButtonRef settingsBtn, shareGameBtn;
  LabelRef coinsTxtMainMenu, coinsTxtlevelscreen;
  Object SettingsPanel;
  ButtonRef settingCloseBtn;
  Object PrivacyPanel;
  std::string privacyLink = "https://citybus.example.org/privacy";
  ButtonRef privacyYesBtn, privacyNoBtn;
  Object RateUsPanel;
  ButtonRef rateYesBtn, rateNoBtn;
  Object MoreGamesPanel;
  std::string moreGamesLink = "https://play.google.com/store/apps/developer?id=CityBus+Games";
  ButtonRef moreGameYesBtn, moreGameNoBtn;
  Object ExitPanel;
  ButtonRef exitYesBtn, exitNoBtn;
  Object MsgPanel;
  LabelRef msgText;
  ButtonRef msgOkBtn;
  Object ModeSelectionPanel, LevelSelectionPanel;
  Object LoadingScreenObj;
  std::string tpsSceneName = "TPSGamePlay";
  std::string fpsSceneName = "FPSGameplay";
  platform::ui::SpriteRef LockedBtn, UnlockedBtn, SelectedBtn;
  std::vector<Object> LevelButtons;  // element i is the button of level i

  // GiftSpinner pays into the stored balance under CoinsKey and does not touch this field.
  int coins = 0;
  std::string gamePlayScenetoLoadName;
  int _level = 0;

  void UpdateCoins();
  void OnStartBtnClick();
  void ShowLevelSelection(bool show);
  void ShowModeSelection(bool show);
  void OnSettingsBtnClick();
  void OnPrivacyBtnClick();
  void OnRateUsBtnClick();
  void OnMoreGamesBtnClick();
  void OnExitBtnClick();
  void OnPrivacyYesClick();
  void OnRateYesClick();
  void OnMoreGamesYesClick();
  void OnExitYesClick();
  void OnAllNoButtonClick(platform::GameObject& object);
  void ShowMsgPanel(const std::string& msg);
  void OnShareGameClick();
  void ShareURL();
  void RateUs();
  void OnButtonClickSound();
  // ModeSelection calls this after storing the chosen mode, so SelectedModeKey already holds the
  // new mode when it runs.
  void CheckLevelUnlocked();
  void SelectedLevel(int level);
  void WatchVideoPanelPopUp(int levelIndex);
  void WatchVideoToUnlocklevel();
  void VideoUnlocklevel();
  void GotoGameplay();
  void ShowLoadingScreen(int GamePlaySceneIndex);
  void LoadScene();
  void ShowItemSelectionPanel(bool show);
  void HideBanner();

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  bool IsOpen(int level, int unlocked) const;
  void Paint(int level, const platform::ui::SpriteRef& picture) const;
  void SpecialSound() const;
  // Being a routine, it can wait across frames, but hiding the object that runs it stops it.
  platform::Routine LoadGameplayScene();
  void WireButtons();
  void OnUnlockVideoEnded(bool completed);

  // The level unlock is granted only by the video that the unlock button started.
  bool unlockVideoPlaying_ = false;
  // Subscribing returns these ids and unsubscribing needs them, so they must outlive the
  // subscriptions.
  platform::SubscriptionId completedId_ = 0, skippedId_ = 0;
};
