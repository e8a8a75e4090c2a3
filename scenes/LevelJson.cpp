/*
 * Parses JSON text and reads checked values out of it for the level and city files. Text that
 * cannot be parsed gives nullopt and an error string, while a bad field throws FieldError with its
 * path. The readers that take a fallback use it only when the key is absent; a key that is present
 * with the wrong type, null included, is a fault. UnknownKeys walks the parsed document separately
 * and collects lines without throwing.
 */
#include "scenes/LevelJson.h"

#include <algorithm>
#include <cmath>

#include "platform/io/InputFile.h"

namespace scenes::levelfile {

using nlohmann::json;
using platform::io::NarrowFloat;
using platform::io::NarrowInt;

namespace {

// Line and column (both from 1) of the byte at `offset`.
std::string Where(const std::string& text, std::size_t offset) {
  // An error at the end of the text may point past its last byte, so the offset is clamped.
  offset = std::min(offset, text.size());
  std::size_t line = 1, lineStart = 0;
  for (std::size_t i = 0; i < offset; ++i)
    if (text[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
  return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
}

// The library's message without its "[json.exception...] " tag and "parse error at ...: ".
std::string Reason(std::string what) {
  if (const std::size_t tag = what.find("] "); tag != std::string::npos) what.erase(0, tag + 2);
  if (what.rfind("parse error", 0) == 0)
    if (const std::size_t colon = what.find(": "); colon != std::string::npos)
      what.erase(0, colon + 2);
  return what;
}

// Levenshtein distance: the fewest single-character insertions, deletions and replacements that
// turn `a` into `b`, so "tme" to "time" is 1. One row suffices: after pass i, row[j] is the
// distance from the first i characters of `a` to the first j of `b`.
std::size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      // Saved before it is overwritten, since the next column needs it as its diagonal.
      const std::size_t above = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = above;
    }
  }
  return row[b.size()];
}

// `pattern` and `path` descend together: for the path "levels[2].start" the pattern is
// "levels[].start". The pattern looks up the known keys, and the path names the place in the
// message.
void FindUnknown(const json& value, const std::string& pattern, const std::string& path,
                 const KnownKeys& known, std::vector<std::string>& out) {
  if (value.is_array()) {
    for (std::size_t i = 0; i < value.size(); ++i)
      FindUnknown(value[i], pattern + "[]", path + "[" + std::to_string(i) + "]", known, out);
    return;
  }
  if (!value.is_object()) return;
  auto keys = known.find(pattern);
  // An object whose pattern is not listed is left alone, together with everything below it.
  if (keys == known.end()) return;
  for (auto it = value.begin(); it != value.end(); ++it) {
    const std::string& key = it.key();
    const json& child = it.value();
    const std::string at = path.empty() ? key : path + "." + key;
    const auto& names = keys->second;
    if (std::find(names.begin(), names.end(), key) == names.end()) {
      auto nearest =
          std::min_element(names.begin(), names.end(), [&](const auto& a, const auto& b) {
            // On a tie, min_element keeps the name listed first.
            return EditDistance(key, a) < EditDistance(key, b);
          });
      out.push_back("unknown key " + at +
                    (nearest == names.end() ? "" : " (the nearest known key is " + *nearest + ")"));
      // What lies under an unknown key is not searched, so a misspelt section gives one line
      // rather than one for each of its fields.
      continue;
    }
    FindUnknown(child, pattern.empty() ? key : pattern + "." + key, at, known, out);
  }
}

}  // namespace

std::optional<json> ParseText(const std::string& text, std::string& error) {
  json parsed;
  try {
    parsed = json::parse(text);
  } catch (const json::parse_error& e) {
    // The library counts bytes from 1 and Where from 0. The test for 0 keeps the unsigned
    // subtraction from wrapping round.
    error = "(file) is not valid JSON at " + Where(text, e.byte == 0 ? 0 : e.byte - 1) + ": " +
            Reason(e.what());
    return std::nullopt;
  } catch (const json::out_of_range& e) {
    // A number past the range of a double ("1e400"); the library gives no position for it.
    std::string reason = Reason(e.what());
    // The message quotes the number as written, which can be very long.
    if (reason.size() > 100) reason = reason.substr(0, 100) + "...";
    error = "(file) is not valid JSON: " + reason;
    return std::nullopt;
  }
  // A bare number or an array is valid JSON too, but the readers look up keys and need an object.
  if (!parsed.is_object()) {
    error = "(top level) must be an object";
    return std::nullopt;
  }
  return parsed;
}

std::optional<json> ParseFile(const std::filesystem::path& file, std::string& error) {
  auto text = platform::io::ReadInputFile(file, error);
  if (!text) {
    error = "(file) " + error;
    return std::nullopt;
  }
  return ParseText(*text, error);
}

// The fallback is returned as it is, without a check against `bounds`.
float Number(const json& object, const std::string& key, const std::string& at, float fallback,
             Bounds bounds) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  std::optional<float> value;
  // The type is tested first because get<double>() on a string would throw the library's own
  // exception, not a FieldError.
  if (it->is_number()) value = NarrowFloat(it->get<double>(), bounds);
  if (!value) throw FieldError(at + key, "must be a number " + bounds.Describe());
  return *value;
}

int Count(const json& object, const std::string& key, const std::string& at, int fallback,
          int max) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  std::optional<int> value;
  // Read as a double so that a fraction or a huge value reaches NarrowInt as written; get<int>()
  // would convert it first and hide the fault.
  if (it->is_number()) value = NarrowInt(it->get<double>(), {0, static_cast<double>(max)});
  if (!value) throw FieldError(at + key, "must be a whole number from 0 to " + std::to_string(max));
  return *value;
}

bool Flag(const json& object, const std::string& key, const std::string& at, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  // Strict on type: 0, 1 and "true" in quotes are refused.
  if (!it->is_boolean()) throw FieldError(at + key, "must be true or false");
  return it->get<bool>();
}

std::string Text(const json& object, const std::string& key, const std::string& at,
                 const std::string& fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_string()) throw FieldError(at + key, "must be a string");
  return it->get<std::string>();
}

platform::Vec3 Point(const json& value, const std::string& field, bool allowFlat) {
  const bool shapeOk = value.is_array() && (value.size() == 3 || (allowFlat && value.size() == 2));
  if (!shapeOk)
    throw FieldError(field, allowFlat ? "must be an array of two or three numbers"
                                      : "must be an array of three numbers");
  const bool flat = value.size() == 2;
  float xyz[3] = {0, 0, 0};
  for (std::size_t i = 0; i < value.size(); ++i) {
    // In the flat form the second number is z: [10, 20] gives x 10, y 0, z 20.
    const std::size_t axis = flat && i == 1 ? 2 : i;
    // Chosen by axis, not by position: 600 as the second number passes in [0, 600], where it is z,
    // but fails in [0, 600, 0], where it is a height above 500.
    const Bounds bounds = axis == 1 ? kHeightBounds : kGroundBounds;
    std::optional<float> v;
    if (value[i].is_number()) v = NarrowFloat(value[i].get<double>(), bounds);
    if (!v)
      throw FieldError(field + "[" + std::to_string(i) + "]",
                       "must be a number " + bounds.Describe());
    xyz[axis] = *v;
  }
  return {xyz[0], xyz[1], xyz[2]};
}

platform::Vec3 Size(const json& value, const std::string& field, Bounds bounds) {
  if (!value.is_array() || value.size() != 3)
    throw FieldError(field, "must be an array of three numbers");
  float xyz[3];
  for (std::size_t i = 0; i < 3; ++i) {
    std::optional<float> v;
    if (value[i].is_number()) v = NarrowFloat(value[i].get<double>(), bounds);
    if (!v)
      throw FieldError(field + "[" + std::to_string(i) + "]",
                       "must be a number " + bounds.Describe());
    xyz[i] = *v;
  }
  return {xyz[0], xyz[1], xyz[2]};
}

// An absent key gives the fallback but an empty array is refused, so the result can be empty only
// if the fallback is.
std::vector<float> Numbers(const json& object, const std::string& key, const std::string& at,
                           const std::vector<float>& fallback, Bounds bounds,
                           std::size_t maxCount) {
  // Tested here because Array treats a missing key as a fault.
  if (!object.contains(key)) return fallback;
  const json& list = Array(object, key, at, maxCount);
  if (list.empty()) throw FieldError(at + key, "must be a non-empty array");
  std::vector<float> out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    std::optional<float> v;
    if (list[i].is_number()) v = NarrowFloat(list[i].get<double>(), bounds);
    if (!v)
      throw FieldError(at + key + "[" + std::to_string(i) + "]",
                       "must be a number " + bounds.Describe());
    out.push_back(*v);
  }
  return out;
}

// The reference points into `object`, which must outlive it. An empty array passes, so a caller
// that needs an entry checks for that itself.
const json& Array(const json& object, const std::string& key, const std::string& at,
                  std::size_t maxCount) {
  auto it = object.find(key);
  if (it == object.end()) throw FieldError(at + key, "is missing");
  if (!it->is_array()) throw FieldError(at + key, "must be an array");
  if (it->size() > maxCount)
    throw FieldError(at + key, "must hold at most " + std::to_string(maxCount) + " entries");
  return *it;
}

// Returns its argument, so the check can wrap the expression that fetches the value.
const json& Object(const json& value, const std::string& field) {
  if (!value.is_object()) throw FieldError(field, "must be an object");
  return value;
}

std::vector<std::string> UnknownKeys(const json& document, const KnownKeys& known) {
  std::vector<std::string> out;
  FindUnknown(document, "", "", known, out);
  return out;
}

// The order of `files` counts, so pass them sorted. An added, removed or renamed file changes the
// result as well; the contents are not read.
std::string FileSignature(const std::vector<std::filesystem::path>& files) {
  std::string out;
  for (const auto& file : files) {
    // With an error code, a file that vanishes meanwhile puts error values into the signature
    // instead of throwing.
    std::error_code error;
    const auto size = std::filesystem::file_size(file, error);
    const auto time = std::filesystem::last_write_time(file, error).time_since_epoch().count();
    // A zero byte cannot occur in a path, so it keeps name, size and time from running together.
    out += file.string() + '\0' + std::to_string(size) + '\0' + std::to_string(time) + '\n';
  }
  return out;
}

}  // namespace scenes::levelfile
