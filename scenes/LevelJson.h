// Reading level and city files: each read names the field at fault, so a refusal can say
// exactly which file and field were wrong. Numbers are narrowed to float before their range is
// checked, with each field's own bounds.
#pragma once

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/io/NumberBounds.h"

namespace scenes::levelfile {

using platform::io::Bounds;

// The largest city the game builds: -extent .. extent on x and z, in metres.
inline constexpr float kMaxCityExtent = 1000;
inline constexpr Bounds kGroundBounds{-kMaxCityExtent, kMaxCityExtent};  // x and z, metres
inline constexpr Bounds kHeightBounds{-50, 500};                         // y, metres
inline constexpr Bounds kHeadingBounds{-360, 360};                       // degrees

// Thrown inside a file's reader only; the loader turns it into one error line.
struct FieldError : std::runtime_error {
  FieldError(const std::string& field, const std::string& problem)
      : std::runtime_error(field + " " + problem) {}
};

// The parsed text, or nullopt with `error` set to "(file) ..." naming the line and column of a
// syntax error. The top level must be an object.
std::optional<nlohmann::json> ParseText(const std::string& text, std::string& error);
// The file read (within the input size cap) and parsed as above.
std::optional<nlohmann::json> ParseFile(const std::filesystem::path& file, std::string& error);

float Number(const nlohmann::json& object, const std::string& key, const std::string& at,
             float fallback, Bounds bounds);
int Count(const nlohmann::json& object, const std::string& key, const std::string& at, int fallback,
          int max);
bool Flag(const nlohmann::json& object, const std::string& key, const std::string& at,
          bool fallback);
std::string Text(const nlohmann::json& object, const std::string& key, const std::string& at,
                 const std::string& fallback);
// [x, y, z], or [x, z] on the road when `allowFlat`; x and z within the largest city.
platform::Vec3 Point(const nlohmann::json& value, const std::string& field, bool allowFlat);
// [x, y, z] with each component within `bounds`.
platform::Vec3 Size(const nlohmann::json& value, const std::string& field, Bounds bounds);
std::vector<float> Numbers(const nlohmann::json& object, const std::string& key,
                           const std::string& at, const std::vector<float>& fallback, Bounds bounds,
                           std::size_t maxCount);
// The array under `key`, holding at most `maxCount` entries.
const nlohmann::json& Array(const nlohmann::json& object, const std::string& key,
                            const std::string& at, std::size_t maxCount);
const nlohmann::json& Object(const nlohmann::json& value, const std::string& field);

// The keys each kind of object knows, by its path with array indices left out
// ("levels[].route"); "" is the top level.
using KnownKeys = std::map<std::string, std::vector<std::string>>;
// One line per key the format does not know, naming its path and the nearest known key.
std::vector<std::string> UnknownKeys(const nlohmann::json& document, const KnownKeys& known);

// Names, sizes and change times of the files: equal while none of them was touched.
std::string FileSignature(const std::vector<std::filesystem::path>& files);

}  // namespace scenes::levelfile
