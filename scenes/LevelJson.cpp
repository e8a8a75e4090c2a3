#include "scenes/LevelJson.h"

#include <cmath>
#include <fstream>

namespace scenes::levelfile {

using nlohmann::json;

std::optional<json> ParseFile(const std::filesystem::path& file, std::string& error) {
  std::ifstream in(file);
  if (!in) {
    error = "(file) cannot be read";
    return std::nullopt;
  }
  json parsed = json::parse(in, nullptr, false);
  if (parsed.is_discarded()) {
    error = "(file) is not valid JSON";
    return std::nullopt;
  }
  if (!parsed.is_object()) {
    error = "(top level) must be an object";
    return std::nullopt;
  }
  return parsed;
}

float Number(const json& object, const std::string& key, const std::string& at, float fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number() || !std::isfinite(it->get<double>()))
    throw FieldError(at + key, "must be a finite number");
  return it->get<float>();
}

float RequiredNumber(const json& object, const std::string& key, const std::string& at) {
  if (!object.contains(key)) throw FieldError(at + key, "is missing");
  return Number(object, key, at, 0);
}

int Count(const json& object, const std::string& key, const std::string& at, int fallback,
          int max) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_number_integer() || it->get<long long>() < 0 || it->get<long long>() > max)
    throw FieldError(at + key, "must be a whole number from 0 to " + std::to_string(max));
  return it->get<int>();
}

bool Flag(const json& object, const std::string& key, const std::string& at, bool fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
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
  auto finite = [](const json& v) { return v.is_number() && std::isfinite(v.get<double>()); };
  const bool shapeOk = value.is_array() && (value.size() == 3 || (allowFlat && value.size() == 2));
  if (!shapeOk || !std::all_of(value.begin(), value.end(), finite))
    throw FieldError(field, allowFlat ? "must be an array of two or three numbers"
                                      : "must be an array of three numbers");
  if (value.size() == 2) return {value[0].get<float>(), 0, value[1].get<float>()};
  return {value[0].get<float>(), value[1].get<float>(), value[2].get<float>()};
}

std::vector<float> Numbers(const json& object, const std::string& key, const std::string& at,
                           const std::vector<float>& fallback) {
  auto it = object.find(key);
  if (it == object.end()) return fallback;
  if (!it->is_array() || it->empty()) throw FieldError(at + key, "must be a non-empty array");
  std::vector<float> out;
  for (std::size_t i = 0; i < it->size(); ++i) {
    const json& v = (*it)[i];
    if (!v.is_number() || !std::isfinite(v.get<double>()))
      throw FieldError(at + key + "[" + std::to_string(i) + "]", "must be a finite number");
    out.push_back(v.get<float>());
  }
  return out;
}

const json& Array(const json& object, const std::string& key, const std::string& at) {
  auto it = object.find(key);
  if (it == object.end()) throw FieldError(at + key, "is missing");
  if (!it->is_array()) throw FieldError(at + key, "must be an array");
  return *it;
}

}  // namespace scenes::levelfile
