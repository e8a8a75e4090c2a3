// The registry of saved-progress key names and the typed access to the preference store.
// Everything is class-wide; the component copy in the first scene only keeps it company.
#pragma once

#include <string>

#include "platform/core/Component.h"

class GameConfiguration : public platform::Component {
 public:
  static inline const std::string GoldKey = "Gold";
  static inline const std::string CoinsKey = "Coins";
  static inline const std::string GemsKey = "Gems";
  static inline const std::string GunKey = "Gun";
  static inline const std::string QualitylevelKey = "Qualitylevel";
  static inline const std::string ControlsKey = "ControlType";
  static inline const std::string CameraEffectKey = "CameraEffect";
  static inline const std::string SelectedItemKey = "SelectedItem";
  static inline const std::string XPKey = "XP";
  static inline const std::string SelectedLevelKey = "SelectedLevel";
  static inline const std::string UnlockedLevelKey = "UnlockedLevel";
  static inline const std::string SelectedModeKey = "SelectedMode";
  static inline const std::string UnlockedModeKey = "UnlockedMode";
  static inline const std::string TPSCompletedLevelsKey = "TPSCompletedLevels";
  static inline const std::string FPSCompletedLevelsKey = "FPSCompletedLevels";
  static inline const std::string SelectedEnvironmentKey = "SelectedEnvironment";
  static inline const std::string SoundKey = "Sound";
  static inline const std::string MusicKey = "Music";
  static inline const std::string ReviewedKey = "Reviewed";
  static inline const std::string GiveRewardKey = "Rewarded";
  static inline const std::string FirstTimePlayedKey = "FirstTimePlayed";

  // Mute flags read by the audio controller; non-zero means muted.
  static inline int SoundFx = 0;
  static inline int MusicFx = 0;

  static int GetIntegerKeyValue(const std::string& key);  // 0 when absent
  static void SetIntegerKeyValue(const std::string& key, int val);
  static std::string GetStringKeyValue(const std::string& key);  // " " when absent
  static void SetStringKeyValue(const std::string& key, const std::string& val);
  static float GetFloatKeyValue(const std::string& key);  // 0 when absent
  static float GetFloatKeyValue(const std::string& key, float fallback);
  static void SetFloatKeyValue(const std::string& key, float val);

  // The selected mode's key for a per-mode name: "SelectedMode" read afresh, in decimal,
  // followed directly by the name ("0UnlockedLevel").
  static std::string ModeKey(const std::string& name);

  // Carries the stored "Music" and "Sound" switches into MusicFx and SoundFx, so that the
  // settings screen's switches really mute.
  static void LoadAudioSwitches();

  void Awake() override;
};
