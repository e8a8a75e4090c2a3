/*
 * Picks a flat colour for a surface from its names alone. SurfaceColor first looks for a known
 * word in the material, the tag and the object name, in that order, and otherwise hashes a name
 * into a small set of facade colours. Nothing is stored, so equal names give equal colours in
 * every run.
 */
#include "platform/gl/Palette.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdint>
#include <string>

namespace platform::gl {
namespace {

// The word must be lower case, since it is sought in lowered text.
struct Keyword {
  const char* word;
  Color color;
};

// First match wins, so the more specific words come first.
constexpr std::array kKeywords{
    Keyword{"stop", {0.15f, 0.7f, 0.45f, 1}},      Keyword{"fuel", {0.9f, 0.35f, 0.15f, 1}},
    Keyword{"passenger", {0.2f, 0.45f, 0.95f, 1}}, Keyword{"people", {0.2f, 0.45f, 0.95f, 1}},
    Keyword{"player", {0.98f, 0.78f, 0.1f, 1}},    Keyword{"bus", {0.98f, 0.78f, 0.1f, 1}},
    Keyword{"traffic", {0.85f, 0.2f, 0.2f, 1}},    Keyword{"car", {0.85f, 0.2f, 0.2f, 1}},
    Keyword{"sidewalk", {0.7f, 0.7f, 0.68f, 1}},   Keyword{"pavement", {0.7f, 0.7f, 0.68f, 1}},
    Keyword{"road", {0.33f, 0.34f, 0.36f, 1}},     Keyword{"street", {0.33f, 0.34f, 0.36f, 1}},
    Keyword{"asphalt", {0.33f, 0.34f, 0.36f, 1}},  Keyword{"ground", {0.36f, 0.55f, 0.3f, 1}},
    Keyword{"grass", {0.36f, 0.6f, 0.3f, 1}},      Keyword{"terrain", {0.36f, 0.55f, 0.3f, 1}},
    Keyword{"tree", {0.2f, 0.5f, 0.22f, 1}},       Keyword{"water", {0.25f, 0.5f, 0.8f, 1}},
    Keyword{"mud", {0.45f, 0.32f, 0.2f, 1}},       Keyword{"soap", {0.85f, 0.9f, 1.0f, 1}},
    Keyword{"wall", {0.75f, 0.72f, 0.66f, 1}},
};

// A few facade colours that read well next to grey roads.
constexpr std::array kFacades{
    Color{0.8f, 0.55f, 0.45f, 1}, Color{0.62f, 0.66f, 0.72f, 1}, Color{0.85f, 0.8f, 0.65f, 1},
    Color{0.55f, 0.6f, 0.5f, 1},  Color{0.75f, 0.7f, 0.8f, 1},   Color{0.9f, 0.88f, 0.84f, 1},
    Color{0.6f, 0.45f, 0.4f, 1},  Color{0.5f, 0.58f, 0.66f, 1},
};

std::string Lower(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return out;
}

}  // namespace

bool KeywordColor(std::string_view name, Color& out) {
  std::string lower = Lower(name);
  for (const Keyword& k : kKeywords) {
    // Matches anywhere in the name: "BusStop_01" holds both "stop" and "bus" and takes the colour
    // of "stop", which is listed earlier.
    if (lower.find(k.word) == std::string::npos) continue;
    out = k.color;
    return true;
  }
  return false;
}

Color NameColor(std::string_view name) {
  std::uint32_t hash = 2166136261u;  // FNV-1a: steady across runs and builds
  // The unsigned product wraps at 32 bits, as the hash intends.
  for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
  return kFacades[hash % kFacades.size()];
}

// A word in the tag beats a material without one: material "brick" with tag "Player" gets the
// player's yellow.
Color SurfaceColor(std::string_view material, std::string_view tag, std::string_view objectName) {
  Color color;
  if (KeywordColor(material, color) || KeywordColor(tag, color) || KeywordColor(objectName, color))
    return color;
  // Objects that share a material share its colour; the object name counts only when the material
  // is empty.
  if (!material.empty()) return NameColor(material);
  return NameColor(objectName);
}

}  // namespace platform::gl
