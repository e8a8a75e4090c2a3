// Stand-in for the remote-configuration service: a fetch reads string and bool values from a
// local JSON file (one flat object) named by a setting, and completes in the next frame with
// the fetch-completed notification on the main thread. It never reaches a network.
//
// A missing or malformed file completes the fetch as failed, with every value at its default,
// and writes one error line.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/events/TiedNotification.h"

namespace platform::remoteconfig {

enum class FetchStatus { Success, Failed };

// What a completed fetch reports; game code may ignore it.
struct ConfigResponse {
  FetchStatus status = FetchStatus::Failed;
  std::filesystem::path source;  // the file read, empty when none is set
};

class RemoteConfigClient final : public EngineSystem {
 public:
  explicit RemoteConfigClient(Engine& /*engine*/) {}

  // Setting: the file that stands in for the remote service. Empty (the default) means none:
  // fetches succeed with no values.
  void SetConfigFile(std::filesystem::path file) { configFile_ = std::move(file); }
  const std::filesystem::path& configFile() const { return configFile_; }

  TiedNotification<ConfigResponse> FetchCompleted;

  // Asks for a fetch; the attribute records are what a real service would target values by,
  // so the stand-in accepts any record and ignores it.
  template <class UserAttributes, class AppAttributes>
  void FetchConfigs(const UserAttributes& /*user*/, const AppAttributes& /*app*/) {
    RequestFetch();
  }
  void RequestFetch();
  int pendingFetches() const { return pendingFetches_; }

  // Values of the last completed fetch; the default when the key is absent or of another type.
  std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
  bool GetBool(const std::string& key, bool defaultValue = false) const;

  // Completes the fetches asked for before this frame.
  void BeginFrame() override;

  // The values that `text`, the contents of the file `name`, holds, or nullopt with one error
  // line: the text must be one JSON object.
  static std::optional<nlohmann::json> ParseValues(const std::string& text,
                                                   const std::string& name);

 private:
  void CompleteFetch();
  // The file's values, or nullopt with one error line.
  std::optional<nlohmann::json> ReadFile() const;

  std::filesystem::path configFile_;
  nlohmann::json values_ = nlohmann::json::object();
  int pendingFetches_ = 0;
};

}  // namespace platform::remoteconfig
