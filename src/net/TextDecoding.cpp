/*
 * Turns escaped server text back into plain UTF-8. UnescapeText first swaps line breaks and quotes
 * for marks. It then decodes the text as a script string literal and then as script unescape
 * sequences, cuts it at the first zero character and restores the marks. When the literal step
 * rejects the text or yields nothing, the prepared bytes go to the UTF-16 decoder instead. The
 * helpers work on UTF-16 code units, so each escape yields exactly one unit.
 */
#include "net/TextDecoding.h"

#include <optional>

#include "net/HttpHelpers.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// Quotes are swapped for this mark so they cannot end the literal; a U+2019 already present in the
// text also comes back as "'".
constexpr std::string_view kRightQuote = "\xE2\x80\x99";  // U+2019, stands in for "'" meanwhile
// CR LF pairs get the same treatment, so any "{$}" already in the text comes back as CR LF.
constexpr std::string_view kLineBreakMark = "{$}";

int HexValue(char16_t c) {
    if (c >= u'0' && c <= u'9') return c - u'0';
    if (c >= u'a' && c <= u'f') return c - u'a' + 10;
    if (c >= u'A' && c <= u'F') return c - u'A' + 10;
    return -1;
}

// `count` hex digits at `at` as one value, or -1.
long HexRun(std::u16string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return -1;
    long value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        int digit = HexValue(text[at + i]);
        if (digit < 0) return -1;
        value = value * 16 + digit;
    }
    return value;
}

bool IsLineTerminator(char16_t c) {
    // The script language's four line terminators; none of them may stand raw inside a literal.
    return c == u'\n' || c == u'\r' || c == 0x2028 || c == 0x2029;
}

// The value of a single-quoted string literal body with these contents; nullopt when the
// contents could not stand between the quotes (a line terminator, a final backslash).
std::optional<std::u16string> DecodeStringLiteral(std::u16string_view body) {
    std::u16string out;
    for (std::size_t i = 0; i < body.size(); ++i) {
        char16_t c = body[i];
        if (IsLineTerminator(c) || c == u'\'') return std::nullopt;
        if (c != u'\\') {
            out += c;
            continue;
        }
        // A backslash at the end, or one before a line break, rejects the whole literal.
        if (++i == body.size() || IsLineTerminator(body[i])) return std::nullopt;
        char16_t e = body[i];
        switch (e) {
            case u'b':
                out += u'\b';
                break;
            case u't':
                out += u'\t';
                break;
            case u'n':
                out += u'\n';
                break;
            case u'v':
                out += u'\v';
                break;
            case u'f':
                out += u'\f';
                break;
            case u'r':
                out += u'\r';
                break;
            case u'x': {
                long value = HexRun(body, i + 1, 2);
                if (value < 0) {
                    // A malformed hex escape keeps just its letter, e.g. "\xZ1" gives "xZ1".
                    out += e;
                } else {
                    out += static_cast<char16_t>(value);
                    i += 2;
                }
                break;
            }
            case u'u': {
                long value = HexRun(body, i + 1, 4);
                if (value < 0) {
                    out += e;
                } else {
                    out += static_cast<char16_t>(value);
                    i += 4;
                }
                break;
            }
            default:
                if (e >= u'0' && e <= u'7') {  // legacy octal escape, up to \377
                    int value = e - u'0';
                    // Digits 0..3 may take two more digits and 4..7 only one, so the value stays
                    // at most 255: "\101" gives "A", "\48" gives code unit 4 followed by "8".
                    std::size_t maxDigits = e <= u'3' ? 3 : 2;
                    for (std::size_t n = 1;
                         n < maxDigits && i + 1 < body.size() && body[i + 1] >= u'0' && body[i + 1] <= u'7';
                         ++n)
                        value = value * 8 + (body[++i] - u'0');
                    out += static_cast<char16_t>(value);
                } else {
                    // Any other escaped character stands for itself, e.g. "\q" gives "q".
                    out += e;
                }
        }
    }
    return out;
}

// The script engines' global unescape: %uXXXX and %XX become code units.
std::u16string Unescape(std::u16string_view text) {
    std::u16string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'%') {
            // "%u" with four hex digits is tried first; "%u12" fails that and then the two-digit
            // form, since "u1" is no hex pair, so it stays as it is.
            long value = i + 1 < text.size() && text[i + 1] == u'u' ? HexRun(text, i + 2, 4) : -1;
            if (value >= 0) {
                out += static_cast<char16_t>(value);
                i += 5;
                continue;
            }
            value = HexRun(text, i + 1, 2);
            if (value >= 0) {
                out += static_cast<char16_t>(value);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string UpToZero(std::string text) {
    auto zero = text.find('\0');
    if (zero != std::string::npos) text.resize(zero);
    return text;
}

}  // namespace

std::string UnescapeText(std::string_view text) {
    std::string prepared = ReplaceAll(text, "\r\n", kLineBreakMark);
    // Only a CR at the very start is dropped; a lone CR or LF anywhere else makes the literal
    // invalid and leads to the fallback.
    if (!prepared.empty() && prepared.front() == '\r') prepared.erase(0, 1);
    prepared = ReplaceAll(ReplaceAll(prepared, "\\u", "%u"), "'", kRightQuote);

    std::string chosen;
    if (auto literal = DecodeStringLiteral(text::Utf8ToUtf16(prepared)))
        chosen = UpToZero(text::Utf16ToUtf8(Unescape(*literal)));
    // An empty result also comes from empty input or from a zero character at the front.
    if (chosen.empty()) chosen = DecodeWithAdodbStream(ToBytes(prepared));
    return ReplaceAll(ReplaceAll(chosen, kRightQuote, "'"), kLineBreakMark, "\r\n");
}

std::string DecodeWithAdodbStream(const ByteArray& bytes) {
    std::u16string units;
    // An odd final byte is ignored; e.g. FF FE 41 00 gives "A".
    std::size_t start = bytes.size() >= 2 && bytes[0] == 0xFF && bytes[1] == 0xFE ? 2 : 0;  // byte-order mark
    for (std::size_t i = start; i + 1 < bytes.size(); i += 2)
        units += static_cast<char16_t>(bytes[i] | (bytes[i + 1] << 8));
    return text::Utf16ToUtf8(units);
}

std::string Utf8BytesToGbk(const ByteArray& bytes) {
    if (bytes.empty()) return {};
    return UpToZero(text::SanitizeUtf8(ToText(bytes)));
}

}  // namespace orvane
