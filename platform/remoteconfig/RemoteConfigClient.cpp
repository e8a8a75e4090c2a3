/*
 * Turns counted fetch requests into configuration values. RequestFetch only raises the count,
 * BeginFrame completes each counted request, and CompleteFetch replaces the whole value set before
 * it raises FetchCompleted, so handlers already read the new values. The getters look keys up in
 * that set and fall back to the caller's default.
 */
#include "platform/remoteconfig/RemoteConfigClient.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/io/InputFile.h"

namespace platform::remoteconfig {

void RemoteConfigClient::RequestFetch() {
  ++pendingFetches_;
}

// The count is taken and zeroed before the loop, so a handler that asks again each time cannot
// keep this loop running. With a file set, two pending requests read it twice and notify twice.
void RemoteConfigClient::BeginFrame() {
  // A fetch asked for by a completion handler completes in the frame after.
  for (int due = std::exchange(pendingFetches_, 0); due > 0; --due) CompleteFetch();
}

void RemoteConfigClient::CompleteFetch() {
  ConfigResponse response{FetchStatus::Success, configFile_};
  if (configFile_.empty()) {
    Log::Info("Remote configuration stand-in: no file set, every value is its default");
    values_ = nlohmann::json::object();
  } else if (auto values = ReadFile()) {
    Log::Info("Remote configuration stand-in: read " + configFile_.string() + " (no network)");
    values_ = std::move(*values);
  } else {
    // Values from an earlier successful fetch are dropped too, so a failure leaves no old settings
    // in force.
    values_ = nlohmann::json::object();
    response.status = FetchStatus::Failed;
  }
  FetchCompleted.Raise(response);
}

std::optional<nlohmann::json> RemoteConfigClient::ReadFile() const {
  const std::string name = configFile_.string();
  std::string error;
  const auto text = io::ReadInputFile(configFile_, error);
  if (!text) {
    Log::Error("Remote configuration: " + name + " " + error + "; using default values");
    return std::nullopt;
  }
  return ParseValues(*text, name);
}

std::optional<nlohmann::json> RemoteConfigClient::ParseValues(const std::string& text,
                                                              const std::string& name) {
  // With exceptions off, malformed text comes back as a discarded value instead of throwing.
  nlohmann::json values = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (values.is_discarded()) {
    Log::Error("Remote configuration: " + name + " is not valid JSON; using default values");
    return std::nullopt;
  }
  if (!values.is_object()) {
    Log::Error("Remote configuration: " + name +
               " must hold one object of keys and values; using default values");
    return std::nullopt;
  }
  return values;
}

std::string RemoteConfigClient::GetString(const std::string& key,
                                          const std::string& defaultValue) const {
  // A missing key is normal and returns the default silently; a value of the wrong type logs an
  // error on every read.
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (!it->is_string()) {
    Log::Error("Remote configuration: \"" + key + "\" is not a string; using its default");
    return defaultValue;
  }
  return it->get<std::string>();
}

bool RemoteConfigClient::GetBool(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (!it->is_boolean()) {
    Log::Error("Remote configuration: \"" + key + "\" is not true or false; using its default");
    return defaultValue;
  }
  return it->get<bool>();
}

}  // namespace platform::remoteconfig
