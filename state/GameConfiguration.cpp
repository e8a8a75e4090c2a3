/*
 * Reads and writes saved values through the current engine's preference store, so the static calls
 * need a running engine but no component instance. The audio flags are the exception: they are
 * cached copies that LoadAudioSwitches refreshes.
 */
#include "state/GameConfiguration.h"

#include "platform/core/Engine.h"

namespace {
platform::PreferenceStore& Store() {
  return platform::Engine::current().prefs();
}
}  // namespace

int GameConfiguration::GetIntegerKeyValue(const std::string& key) {
  return Store().GetInt(key, 0);
}

void GameConfiguration::SetIntegerKeyValue(const std::string& key, int val) {
  Store().SetInt(key, val);
}

std::string GameConfiguration::GetStringKeyValue(const std::string& key) {
  // An absent key yields one space, so testing the result for emptiness does not detect it.
  return Store().GetString(key, " ");
}

void GameConfiguration::SetStringKeyValue(const std::string& key, const std::string& val) {
  Store().SetString(key, val);
}

float GameConfiguration::GetFloatKeyValue(const std::string& key) {
  return Store().GetFloat(key, 0.0f);
}

float GameConfiguration::GetFloatKeyValue(const std::string& key, float fallback) {
  return Store().GetFloat(key, fallback);
}

void GameConfiguration::SetFloatKeyValue(const std::string& key, float val) {
  Store().SetFloat(key, val);
}

std::string GameConfiguration::ModeKey(const std::string& name) {
  // With mode 2 selected, "UnlockedLevel" becomes "2UnlockedLevel".
  return std::to_string(GetIntegerKeyValue(SelectedModeKey)) + name;
}

void GameConfiguration::LoadAudioSwitches() {
  MusicFx = GetIntegerKeyValue(MusicKey);
  SoundFx = GetIntegerKeyValue(SoundKey);
}

void GameConfiguration::Awake() {
  LoadAudioSwitches();
  engine().DontDestroyOnLoad(gameObject());
}
