// A dotted version number as the update check compares it: by number, part by part, so 1.10 is
// newer than 1.9 and "1.0" equals "1.0.0". Parts may be any length; nothing overflows.
#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class VersionNumber {
 public:
  // Digits separated by single dots ("1", "2.10.3"), surrounding blanks allowed; nullopt for
  // anything else.
  static std::optional<VersionNumber> Parse(std::string_view text);

  std::strong_ordering operator<=>(const VersionNumber& other) const;
  bool operator==(const VersionNumber& other) const = default;

 private:
  // Each part without leading zeros ("" for zero), trailing zero parts dropped.
  std::vector<std::string> parts_;
};
