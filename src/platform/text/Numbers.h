// Locale-independent number parsing and formatting (the C locale's rules whatever the
// user's locale says: "." is the decimal point, no digit grouping).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::text {

// The whole text must be the number (no spaces, no trailing bytes); a leading "+" is allowed.
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

// Reads a leading integer the way StrToInt does: optional spaces, an optional sign, then
// digits; stops at the first other byte. No digits answers 0. Saturates at the int range.
int ParseLeadingInt(std::string_view text);

std::string FormatInt(std::int64_t value);
// Shortest text that reads back as the same double ("0.5", "1e+20", "-3").
std::string FormatDouble(double value);
// Fixed notation with `decimals` digits after the point.
std::string FormatFixed(double value, int decimals);

}  // namespace orvane::text
