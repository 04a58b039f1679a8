/*
 * Turns number texts into values and back. IsNumberText checks the lenient form, ReadInteger reads
 * integers exactly and saturates, and ParseDouble passes the mantissa and exponent to
 * std::from_chars. ReadScalar chains these, so an integer text outside int64 becomes a double.
 * DoubleText rebuilds the "%.13g" layout from std::to_chars scientific output: it takes the digits
 * and the exponent apart and places the point itself. ClassifyScalar is ReadScalar with the value
 * dropped.
 */
#include "data/JsonNumbers.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace orvane {
namespace {

// The precision given to to_chars is this minus one: one digit before the point and twelve after,
// thirteen in all.
constexpr int kSignificantDigits = 13;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsBlank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// Collects the exponent digits in reverse, then writes them most significant first, padded to at
// least three: 13 gives "e+013", -5 gives "e-005".
void AppendExponent(std::string& out, int exponent) {
    out += 'e';
    out += exponent < 0 ? '-' : '+';
    unsigned magnitude = static_cast<unsigned>(exponent < 0 ? -exponent : exponent);
    char digits[8];
    int n = 0;
    do {
        digits[n++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0 || n < 3);
    while (n > 0) out += digits[--n];
}

// Reads the leading blanks and sign shared by both number readers.
std::size_t SkipBlanksAndSign(std::string_view text, bool& negative) {
    std::size_t i = 0;
    while (i < text.size() && IsBlank(text[i])) ++i;
    // Only '-' sets `negative`; a single '+' or '-' is stepped over, so digits start after it.
    negative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) ++i;
    return i;
}

struct IntegerRead {
    std::int64_t value;
    bool inRange;
};

IntegerRead ReadInteger(std::string_view text) {
    bool negative = false;
    std::size_t i = SkipBlanksAndSign(text, negative);
    constexpr std::uint64_t kLimit = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
    // A negative magnitude may reach 2^63, one past the positive limit, so "-9223372036854775808"
    // is in range.
    const std::uint64_t limit = negative ? kLimit + 1 : kLimit;
    std::uint64_t magnitude = 0;
    bool inRange = true;
    for (; i < text.size() && IsDigit(text[i]); ++i) {
        unsigned digit = static_cast<unsigned>(text[i] - '0');
        // Tests magnitude*10+digit > limit without overflowing; once out of range, the remaining
        // digits are only skipped.
        if (!inRange || magnitude > (limit - digit) / 10) {
            inRange = false;
            continue;
        }
        magnitude = magnitude * 10 + digit;
    }
    // Saturates at the limit; 2^63 negated in unsigned arithmetic casts to the int64 minimum.
    if (!inRange) magnitude = limit;
    std::int64_t value =
        negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return {value, inRange};
}

}  // namespace

std::string DoubleText(double value) {
    if (!std::isfinite(value)) return "null";
    // "-0" would read back as the integer 0.
    if (value == 0 && std::signbit(value)) return "-0.0";
    // The 13 significant digits, correctly rounded, as d.dddddddddddde±x.
    char buffer[40];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific,
                                   kSignificantDigits - 1);
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    std::size_t e = sci.find('e');
    int exponent = 0;
    // The exponent starts after 'e'; a '+' is skipped because from_chars takes no plus sign.
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(), exponent);

    std::string out;
    std::size_t first = 0;
    if (sci[0] == '-') {
        out += '-';
        first = 1;
    }
    std::string digits;
    // Keeps only mantissa digits: "1.234500000000e+03" gives "1234500000000", trimmed below to
    // "12345".
    for (std::size_t i = first; i < e; ++i) {
        if (IsDigit(sci[i])) digits += sci[i];
    }
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

    // The %g choice: exponent form below -4 or at 13 and above, fixed form otherwise.
    if (exponent < -4 || exponent >= kSignificantDigits) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out.append(digits, 1);
        }
        AppendExponent(out, exponent);
    } else if (exponent < 0) {
        // Exponents -1 to -4: 0.00012 has exponent -4, so three zeros follow "0." before "12".
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // `whole` counts digits before the point: 1234.5 has exponent 3 and whole 4, giving
        // "1234.5"; 1e12 pads "1" with twelve zeros.
        std::size_t whole = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= whole) {
            out += digits;
            out.append(whole - digits.size(), '0');
        } else {
            out.append(digits, 0, whole);
            out += '.';
            out.append(digits, whole);
        }
    }
    return out;
}

std::string Int64Text(std::int64_t value) {
    // 24 bytes hold the longest int64 text, the 20 characters of "-9223372036854775808".
    char buffer[24];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

bool IsNumberText(std::string_view text, bool& isDouble) {
    isDouble = false;
    bool point = false, exponent = false, sign = false, visible = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsBlank(c)) continue;
        visible = true;
        if (IsDigit(c)) continue;
        if (c == '.' && !point) {
            point = true;
        } else if (i == 0 && (c == '+' || c == '-')) {
            continue;
        } else if ((c == 'e' || c == 'E') && !exponent && i > 0) {
            exponent = true;
        } else if ((c == '+' || c == '-') && !sign) {
            sign = true;
        } else {
            return false;
        }
    }
    isDouble = point || exponent || sign;
    return visible;  // blanks and control bytes alone are no number
}

double ParseDouble(std::string_view text) {
    bool negative = false;
    std::size_t start = SkipBlanksAndSign(text, negative);
    std::size_t i = start;
    bool digits = false;
    while (i < text.size() && IsDigit(text[i])) ++i, digits = true;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) ++i, digits = true;
    }
    // Without mantissa digits the answer is a signed zero, whatever follows.
    if (!digits) return negative ? -0.0 : 0.0;
    std::size_t mantissaEnd = i;
    // An exponent counts only with at least one digit, so "5e" and "5e+" end at the mantissa.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j])) ++j;
            i = j;
        }
    }
    std::size_t end = (i > mantissaEnd) ? i : mantissaEnd;
    double value = 0;
    // Parses from after the sign, which is applied at the end.
    auto result = std::from_chars(text.data() + start, text.data() + end, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        // Too large or too small for a double: infinity or zero, told by the exponent's sign.
        std::string_view rest = text.substr(mantissaEnd, end - mantissaEnd);
        // The exponent text decides: "1e-400" gives 0, while "1e400" or a 400-digit integer with
        // no exponent gives infinity.
        bool tiny = rest.find('-') != std::string_view::npos;
        value = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
    return negative ? -value : value;
}

std::int64_t ParseInt64(std::string_view text) {
    return ReadInteger(text).value;
}

JsonType ReadScalar(std::string_view text, JsonScalar::Number& number) {
    // Clears all 64 bits of the union, so Null and Raw results leave the number at zero.
    number.i = 0;
    if (text == "null") return JsonType::Null;
    if (text == "true" || text == "false") {
        number.i = text == "true" ? 1 : 0;
        return JsonType::Bool;
    }
    bool isDouble = false;
    if (!IsNumberText(text, isDouble)) return JsonType::Raw;
    if (!isDouble) {
        IntegerRead integer = ReadInteger(text);
        // An integer text beyond int64 falls through to ParseDouble: "9223372036854775808" becomes
        // a Double.
        if (integer.inRange) {
            number.i = integer.value;
            return JsonType::Int64;
        }
    }
    number.d = ParseDouble(text);
    return JsonType::Double;
}

JsonType ClassifyScalar(std::string_view text) {
    JsonScalar::Number number;
    return ReadScalar(text, number);
}

}  // namespace orvane
