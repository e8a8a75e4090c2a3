// A checker for the part of JSON Schema (draft 7) that docs/*.schema.json use: type, enum,
// properties, required, additionalProperties false, items (one schema or a tuple), minItems,
// maxItems, minimum, maximum and $ref to "#/definitions/...". One line per violation, with the
// path of the value at fault.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace schema {

// Walks a value and its schema side by side: Check tests one value and hands objects and arrays to
// CheckObject and CheckArray, which call it again for each member or element that has a schema.
// The violations gather in one list passed down by reference, so an empty result means the value
// conforms.
class Checker {
 public:
  explicit Checker(nlohmann::json root) : root_(std::move(root)) {}

  // Object keys are visited in sorted order, which fixes the order of the lines that tests
  // compare.
  std::vector<std::string> Check(const nlohmann::json& value) const {
    std::vector<std::string> out;
    Check(value, root_, "", out);
    return out;
  }

 private:
  // Only the part after the last slash is looked up, so "#/definitions/stop" finds "stop" in the
  // root's definitions. One step is followed, keys beside $ref are ignored, and an undefined name
  // throws.
  const nlohmann::json& Resolve(const nlohmann::json& s) const {
    if (!s.contains("$ref")) return s;
    const std::string ref = s["$ref"];
    return root_.at("definitions").at(ref.substr(ref.rfind('/') + 1));
  }

  static bool OfType(const nlohmann::json& v, const std::string& type) {
    if (type == "object") return v.is_object();
    if (type == "array") return v.is_array();
    if (type == "string") return v.is_string();
    if (type == "boolean") return v.is_boolean();
    // A float with no fraction counts too: 2.0 passes, while 1.5 is cut to 1 and differs.
    if (type == "integer")
      return v.is_number_integer() ||
             (v.is_number_float() && v.get<double>() == static_cast<long long>(v.get<double>()));
    if (type == "number") return v.is_number();
    return false;
  }

  void Check(const nlohmann::json& v, const nlohmann::json& schemaRef, const std::string& at,
             std::vector<std::string>& out) const {
    const nlohmann::json& s = Resolve(schemaRef);
    const std::string where = at.empty() ? "(top level)" : at;
    // A wrong type ends the check of this value, as the later rules would only add noise to the
    // same fault.
    if (s.contains("type") && !OfType(v, s["type"])) {
      out.push_back(where + " is not of type " + s["type"].get<std::string>());
      return;
    }
    if (s.contains("enum") && std::find(s["enum"].begin(), s["enum"].end(), v) == s["enum"].end())
      out.push_back(where + " is not one of " + s["enum"].dump());
    if (v.is_number()) {
      // Both bounds are inclusive: with a minimum of 1, 1 passes and 0 is reported.
      if (s.contains("minimum") && v.get<double>() < s["minimum"].get<double>())
        out.push_back(where + " is below " + s["minimum"].dump());
      if (s.contains("maximum") && v.get<double>() > s["maximum"].get<double>())
        out.push_back(where + " is above " + s["maximum"].dump());
    }
    if (v.is_object()) CheckObject(v, s, at, out);
    if (v.is_array()) CheckArray(v, s, at, where, out);
  }

  void CheckObject(const nlohmann::json& v, const nlohmann::json& s, const std::string& at,
                   std::vector<std::string>& out) const {
    // Makes paths such as "levels[0].time", with no leading dot for keys at the top level.
    const auto prefix = at.empty() ? std::string() : at + ".";
    for (const auto& key : s.value("required", nlohmann::json::array()))
      if (!v.contains(key.get<std::string>()))
        out.push_back(prefix + key.get<std::string>() + " is missing");
    // Without properties this is empty, so additionalProperties false then reports every key.
    const nlohmann::json properties = s.value("properties", nlohmann::json::object());
    for (auto it = v.begin(); it != v.end(); ++it) {
      if (properties.contains(it.key()))
        Check(it.value(), properties[it.key()], prefix + it.key(), out);
      else if (s.value("additionalProperties", true) == false)
        out.push_back(prefix + it.key() + " is not a known key");
    }
  }

  void CheckArray(const nlohmann::json& v, const nlohmann::json& s, const std::string& at,
                  const std::string& where, std::vector<std::string>& out) const {
    if (s.contains("minItems") && v.size() < s["minItems"].get<std::size_t>())
      out.push_back(where + " has fewer than " + s["minItems"].dump() + " items");
    if (s.contains("maxItems") && v.size() > s["maxItems"].get<std::size_t>())
      out.push_back(where + " has more than " + s["maxItems"].dump() + " items");
    if (!s.contains("items")) return;
    for (std::size_t i = 0; i < v.size(); ++i) {
      const nlohmann::json& items = s["items"];
      // Elements beyond a tuple's schemas go unchecked; only maxItems limits them.
      if (items.is_array() && i >= items.size()) break;
      Check(v[i], items.is_array() ? items[i] : items, at + "[" + std::to_string(i) + "]", out);
    }
  }

  nlohmann::json root_;
};

}  // namespace schema
