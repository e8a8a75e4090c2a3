/*
 * Parses dotted version text into digit strings and orders them numerically without converting
 * them to integers. Parse normalises each part by stripping leading zeros, and the comparison
 * relies on that form.
 */
#include "services/VersionNumber.h"

#include <algorithm>

namespace {

std::string_view Trim(std::string_view text) {
  const char* blanks = " \t\r\n";
  auto first = text.find_first_not_of(blanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

bool AllDigits(std::string_view part) {
  return !part.empty() &&
         std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Shorter digit strings are smaller numbers once leading zeros are gone.
std::strong_ordering CompareParts(const std::string& a, const std::string& b) {
  // With "9" and "10" the lengths 1 and 2 decide; plain text order would put "10" first.
  if (a.size() != b.size()) return a.size() <=> b.size();
  return a.compare(b) <=> 0;
}

}  // namespace

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  VersionNumber version;
  for (;;) {
    auto dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    // Also rejects empty parts, so "1..2", ".5" and "1." all fail.
    if (!AllDigits(part)) return std::nullopt;
    // An all-zero part finds no other digit, and the min turns that npos into the part's length:
    // "00" becomes "", while "010" becomes "10".
    part.remove_prefix(std::min(part.find_first_not_of('0'), part.size()));
    version.parts_.emplace_back(part);
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  while (!version.parts_.empty() && version.parts_.back().empty()) version.parts_.pop_back();
  // With trailing zero parts gone, the defaulted == agrees with <=>: "1.0" and "1.0.0" both hold
  // just "1".
  return version;
}

std::strong_ordering VersionNumber::operator<=>(const VersionNumber& other) const {
  static const std::string zero;
  std::size_t n = std::max(parts_.size(), other.parts_.size());
  for (std::size_t i = 0; i < n; ++i) {
    // A part missing from the shorter version counts as zero, so 1.2 is older than 1.2.1.
    const std::string& a = i < parts_.size() ? parts_[i] : zero;
    const std::string& b = i < other.parts_.size() ? other.parts_[i] : zero;
    if (auto order = CompareParts(a, b); order != 0) return order;
  }
  return std::strong_ordering::equal;
}
