/*
 * Reads and writes numbers through std::from_chars and std::to_chars, which ignore the locale.
 * ParseWhole backs both exact parsers and refuses empty text, spaces, trailing bytes and
 * out-of-range values; ParseLeadingInt scans bytes by hand and clamps instead of failing.
 * FormatFixed falls back to FormatDouble for infinities, NaN and results too long for its buffer.
 */
#include "platform/text/Numbers.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace orvane::text {

namespace {

// The whole text as a number; a leading "+" is allowed. from_chars takes only "-", so the
// sign after a "+" is refused here ("+-5" is no number).
template <typename Number>
std::optional<Number> ParseWhole(std::string_view text) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && (text.front() == '+' || text.front() == '-')) return std::nullopt;
    }
    if (text.empty()) return std::nullopt;
    Number value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Out-of-range values fail here as well: "9223372036854775808" gives result_out_of_range, so
    // ParseInt64 answers nullopt rather than a clamped number.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseWhole<std::int64_t>(text);
}

std::optional<double> ParseDouble(std::string_view text) {
    return ParseWhole<double>(text);
}

int ParseLeadingInt(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Capping at INT_MAX + 1 keeps the long long from overflowing on long digit runs and
        // leaves room for INT_MIN: "-99999999999" ends as -2147483648, and "99999999999" as
        // 2147483647 after the clamp below.
        if (value > static_cast<long long>(INT_MAX) + 1) value = static_cast<long long>(INT_MAX) + 1;
    }
    if (negative) value = -value;
    if (value > INT_MAX) value = INT_MAX;
    return static_cast<int>(value);
}

std::string FormatInt(std::int64_t value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string FormatDouble(double value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return FormatDouble(value);
    // The largest doubles have 309 integer digits, so with sign and point they still fit with 89
    // decimals; a longer result makes to_chars fail, and the text comes from FormatDouble instead.
    char buffer[400];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (ec != std::errc()) return FormatDouble(value);
    return std::string(buffer, end);
}

}  // namespace orvane::text
