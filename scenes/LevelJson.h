// Reading level and city files: each read names the field at fault, so a refusal can say
// exactly which file and field were wrong.
#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace scenes::levelfile {

// Thrown inside a file's reader only; the loader turns it into one error line.
struct FieldError : std::runtime_error {
  FieldError(const std::string& field, const std::string& problem)
      : std::runtime_error(field + " " + problem) {}
};

// The parsed file, or nullopt with `error` set to "(file) ..." when it cannot be read.
std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& error);

float Number(const nlohmann::json& object, const std::string& key, const std::string& at,
             float fallback);
float RequiredNumber(const nlohmann::json& object, const std::string& key, const std::string& at);
int Count(const nlohmann::json& object, const std::string& key, const std::string& at, int fallback,
          int max);
bool Flag(const nlohmann::json& object, const std::string& key, const std::string& at,
          bool fallback);
std::string Text(const nlohmann::json& object, const std::string& key, const std::string& at,
                 const std::string& fallback);
// [x, y, z], or [x, z] on the road when `allowFlat`.
platform::Vec3 Point(const nlohmann::json& value, const std::string& field, bool allowFlat);
std::vector<float> Numbers(const nlohmann::json& object, const std::string& key,
                           const std::string& at, const std::vector<float>& fallback);
const nlohmann::json& Array(const nlohmann::json& object, const std::string& key,
                            const std::string& at);

}  // namespace scenes::levelfile
