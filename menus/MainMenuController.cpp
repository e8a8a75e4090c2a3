/*
 * Awake publishes the instance, binds the buttons and marks which levels are open; from then on
 * the click handlers mostly show and hide panels. Level choices and unlocks are kept in
 * GameConfiguration, and the buttons are repainted from it. Unlocking by video takes several
 * calls: WatchVideoPanelPopUp notes the level, WatchVideoToUnlocklevel starts the video, and the
 * mediation events set up in OnEnable lead through OnUnlockVideoEnded to VideoUnlocklevel.
 */
#include "menus/MainMenuController.h"

#include "platform/ads/AdMediation.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "services/AdsManager.h"
#include "state/GameConfiguration.h"
#include "state/SoundsController.h"

namespace {

// The level number is appended to make a saved key, so changing the spelling would lose the
// unlocks players already have.
const std::string kVideoUnlockKey = "LevelunlockedByVideo";
const std::string kVideoTypeKey = "RewadedVideoType";
constexpr int kMenuFrameRate = -1;  // the platform default

void Show(const MainMenuController::Object& panel, bool shown) {
  if (panel) panel->SetActive(shown);
}

void Bind(const MainMenuController::ButtonRef& button, std::function<void()> action) {
  if (button) button->AddListener(std::move(action));
}

}  // namespace

void MainMenuController::Awake() {
  instance = this;
  // Puts time back to normal speed, whatever the scene before left it at.
  engine().time().timeScale = 1;
  // A level asks for as many frames as the device gives; the menu needs no more than the
  // platform's default, and the battery is spared.
  engine().time().targetFrameRate = kMenuFrameRate;
  WireButtons();
  CheckLevelUnlocked();
  if (SoundsController::Instance) {
    SoundsController::Instance->StopMsuic = false;
    SoundsController::Instance->PlayMusic(SoundsController::Instance->MainmenuMusic);
  }
}

void MainMenuController::WireButtons() {
  Bind(StartBtn, [this] { OnStartBtnClick(); });
  // Each close button closes the panel that holds it.
  for (const ButtonRef* b :
       {&privacyNoBtn, &rateNoBtn, &moreGameNoBtn, &settingCloseBtn, &exitNoBtn, &msgOkBtn}) {
    if (!*b) continue;
    // The handler keeps its own handle to the button's object, since b is gone once the loop ends,
    // and tests it at each click.
    platform::Handle<platform::GameObject> own = (*b)->gameObject();
    (*b)->AddListener([this, own] {
      if (own) OnAllNoButtonClick(*own);
    });
  }
  // The main panel's privacy, rate and more-games buttons act at once, without their prompt.
  Bind(privacyBtn, [this] { OnPrivacyYesClick(); });
  Bind(privacyYesBtn, [this] { OnPrivacyYesClick(); });
  Bind(rateUsBtn, [this] { OnRateYesClick(); });
  Bind(rateYesBtn, [this] { OnRateYesClick(); });
  Bind(moreGamesBtn, [this] { OnMoreGamesYesClick(); });
  Bind(moreGameYesBtn, [this] { OnMoreGamesYesClick(); });
  Bind(exitBtn, [this] { OnExitBtnClick(); });
  Bind(exitYesBtn, [this] { OnExitYesClick(); });
}

void MainMenuController::OnEnable() {
  auto& mediation = engine().system<platform::ads::AdMediation>();
  completedId_ = mediation.rewardedCompleted.Subscribe(
      [this](platform::ads::AdNetwork, const std::string&) { OnUnlockVideoEnded(true); });
  skippedId_ = mediation.rewardedSkipped.Subscribe(
      [this](platform::ads::AdNetwork, const std::string&) { OnUnlockVideoEnded(false); });
}

void MainMenuController::OnDisable() {
  // Looks the system up without insisting on it: if it is gone, there is nothing left to
  // unsubscribe from.
  if (auto* mediation = engine().findSystem<platform::ads::AdMediation>()) {
    mediation->rewardedCompleted.Unsubscribe(completedId_);
    mediation->rewardedSkipped.Unsubscribe(skippedId_);
  }
}

void MainMenuController::Start() {
  engine().application().SetSleepTimeout(platform::Application::kNeverSleep);
  UpdateCoins();
}

void MainMenuController::UpdateCoins() {
  // Shows the saved balance, so code that pays coins must store them first and call this
  // afterwards, as FreeGift and DailyRewardWindow do.
  coins = GameConfiguration::GetIntegerKeyValue(GameConfiguration::CoinsKey);
  const std::string text = platform::ToText(coins);
  if (coinsTxtMainMenu) coinsTxtMainMenu->text = text;
  if (coinsTxtlevelscreen) coinsTxtlevelscreen->text = text;
}

void MainMenuController::OnButtonClickSound() {
  if (SoundsController::Instance) SoundsController::Instance->ButtonSound();
}

void MainMenuController::SpecialSound() const {
  if (SoundsController::Instance) SoundsController::Instance->SpecialButtonSound();
}

void MainMenuController::OnStartBtnClick() {
  OnButtonClickSound();
  ShowLevelSelection(true);
  Show(MainMenuPanel, false);
}

void MainMenuController::ShowLevelSelection(bool show) {
  Show(LevelSelectionPanel, show);
}

void MainMenuController::ShowModeSelection(bool show) {
  Show(ModeSelectionPanel, show);
}

void MainMenuController::OnSettingsBtnClick() {
  Show(SettingsPanel, true);
  OnButtonClickSound();
}

void MainMenuController::OnPrivacyBtnClick() {
  OnButtonClickSound();
  Show(PrivacyPanel, true);
}

void MainMenuController::OnRateUsBtnClick() {
  OnButtonClickSound();
  Show(RateUsPanel, true);
}

void MainMenuController::OnMoreGamesBtnClick() {
  OnButtonClickSound();
  Show(MoreGamesPanel, true);
}

void MainMenuController::OnExitBtnClick() {
  OnButtonClickSound();
  Show(ExitPanel, true);
}

// Serves both the prompt's yes button and the main panel's button, so the prompt it hides may not
// be open.
void MainMenuController::OnPrivacyYesClick() {
  OnButtonClickSound();
  Show(PrivacyPanel, false);
  engine().application().OpenURL(privacyLink);
}

void MainMenuController::OnRateYesClick() {
  OnButtonClickSound();
  Show(RateUsPanel, false);
  engine().application().OpenURL("https://play.google.com/store/apps/details?id=" +
                                 engine().application().identifier());
}

void MainMenuController::OnMoreGamesYesClick() {
  OnButtonClickSound();
  Show(MoreGamesPanel, false);
  engine().application().OpenURL(moreGamesLink);
}

void MainMenuController::OnExitYesClick() {
  OnButtonClickSound();
  Show(ExitPanel, false);
  engine().application().Quit();
}

// Closes the object two levels above the button: for a button in a box in a panel, the panel. With
// fewer levels above it, nothing is closed.
void MainMenuController::OnAllNoButtonClick(platform::GameObject& object) {
  OnButtonClickSound();
  platform::GameObject* holder = object.parent();
  if (holder && holder->parent()) holder->parent()->SetActive(false);
}

void MainMenuController::ShowMsgPanel(const std::string& msg) {
  OnButtonClickSound();
  if (msgText) msgText->text = msg;
  Show(MsgPanel, true);
}

void MainMenuController::OnShareGameClick() {
  OnButtonClickSound();
}

void MainMenuController::ShareURL() {
  engine().system<platform::ads::AdMediation>().Share(GameShare, "");
}

void MainMenuController::RateUs() {
  if (AdsManager::Instance) AdsManager::Instance->Rateus();
  OnButtonClickSound();
}

// unlocked is the highest open index, itself included: at 3, levels 0 to 3 are open, while level 5
// needs its own video key set to 1.
bool MainMenuController::IsOpen(int level, int unlocked) const {
  if (level <= unlocked) return true;
  return GameConfiguration::GetIntegerKeyValue(kVideoUnlockKey + platform::ToText(level)) == 1;
}

void MainMenuController::Paint(int level, const platform::ui::SpriteRef& picture) const {
  // Ignores levels without a button, so callers may pass an index they haven't checked.
  if (level < 0 || level >= static_cast<int>(LevelButtons.size())) return;
  const Object& button = LevelButtons[static_cast<std::size_t>(level)];
  if (!button) return;
  if (auto* image = button->GetComponent<platform::ui::Image>()) image->sprite = picture;
}

// Sets both whether a button can be pressed and how it looks, so it has to run again after
// anything that opens a level.
void MainMenuController::CheckLevelUnlocked() {
  const int unlocked = GameConfiguration::GetIntegerKeyValue(
      GameConfiguration::ModeKey(GameConfiguration::UnlockedLevelKey));
  platform::Log::Info("Unlocked level : " + platform::ToText(unlocked));
  for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i) {
    const bool open = IsOpen(i, unlocked);
    const Object& button = LevelButtons[static_cast<std::size_t>(i)];
    if (button)
      if (auto* b = button->GetComponent<platform::ui::Button>()) b->interactable = open;
    Paint(i, open ? UnlockedBtn : LockedBtn);
  }
}

void MainMenuController::SelectedLevel(int level) {
  const int unlocked = GameConfiguration::GetIntegerKeyValue(
      GameConfiguration::ModeKey(GameConfiguration::UnlockedLevelKey));
  // A locked or negative level isn't stored, so the earlier choice stands.
  if (level >= 0 && IsOpen(level, unlocked))
    GameConfiguration::SetIntegerKeyValue(
        GameConfiguration::ModeKey(GameConfiguration::SelectedLevelKey), level);
  // Repaints the whole row first, which takes the selected picture off the earlier choice before
  // the new one gets it.
  for (int i = 0; i < static_cast<int>(LevelButtons.size()); ++i)
    Paint(i, IsOpen(i, unlocked) ? UnlockedBtn : LockedBtn);
  Paint(level, SelectedBtn);
  OnButtonClickSound();
}

void MainMenuController::WatchVideoPanelPopUp(int levelIndex) {
  // Only remembers the level; VideoUnlocklevel reads it when the video ends, so this has to be
  // called before the video is asked for.
  _level = levelIndex;
}

void MainMenuController::WatchVideoToUnlocklevel() {
  GameConfiguration::SetStringKeyValue(kVideoTypeKey, "UnlockLevel");
  if (!AdsManager::Instance) return;
  const auto& mediation = engine().system<platform::ads::AdMediation>();
  // Completion events arrive for other screens' videos too. The flag is set only if nothing was
  // playing before the request and something is after it; when another video is already running,
  // busy is true and its end unlocks nothing here.
  const bool busy = mediation.playing().has_value();
  AdsManager::Instance->ShowRewardedMedium();
  unlockVideoPlaying_ = !busy && mediation.playing().has_value();
}

void MainMenuController::OnUnlockVideoEnded(bool completed) {
  if (!unlockVideoPlaying_) return;  // some other screen's video
  // Cleared for a skipped video as well, so a later video from another screen can't unlock a
  // level.
  unlockVideoPlaying_ = false;
  if (completed) VideoUnlocklevel();
}

void MainMenuController::VideoUnlocklevel() {
  GameConfiguration::SetIntegerKeyValue(kVideoUnlockKey + platform::ToText(_level), 1);
  // Reads the key just saved, which makes the button pressable at once.
  CheckLevelUnlocked();
  SpecialSound();
}

void MainMenuController::GotoGameplay() {
  Show(LoadingScreenObj, true);
  // The load runs as a coroutine, so this returns while the loading screen is up.
  StartCoroutine(LoadGameplayScene());
  SpecialSound();
  if (AdsManager::Instance) AdsManager::Instance->ShowLowInterstitial();
}

platform::Routine MainMenuController::LoadGameplayScene() {
  auto load = engine().LoadSceneAsync("Gameplay");
  // Without a load to follow, the routine ends here.
  if (!load) co_return;
  while (!load->isDone) {
    platform::Log::Info("Loading progress : " + platform::ToText(load->progress));
    // Hands control back for a frame between checks; without it the loop would block the game.
    co_await platform::NextFrame();
  }
}

void MainMenuController::ShowLoadingScreen(int GamePlaySceneIndex) {
  platform::Log::Info("loading ");
  Show(LoadingScreenObj, true);
  // 2 and 3 pick a scene; any other index keeps the name already set.
  if (GamePlaySceneIndex == 2)
    gamePlayScenetoLoadName = tpsSceneName;
  else if (GamePlaySceneIndex == 3)
    gamePlayScenetoLoadName = fpsSceneName;
  // Waits so that the loading screen can be seen. LoadScene reads the scene name when it fires, so
  // a change made within those 2 seconds counts.
  Invoke([this] { LoadScene(); }, 2);
}

void MainMenuController::LoadScene() {
  platform::Log::Info("loading SCene");
  engine().LoadScene(gamePlayScenetoLoadName);
}

void MainMenuController::ShowItemSelectionPanel(bool) {}

void MainMenuController::HideBanner() {}
