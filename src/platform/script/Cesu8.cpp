/*
 * Converts text between UTF-8 and CESU-8 by way of UTF-16 units. Utf8ToCesu8 lets the text layer
 * split characters into units and writes each unit as its own sequence. Cesu8ToUtf8 decodes each
 * sequence back into a unit, so a lone surrogate comes back unchanged, and the text layer then
 * joins the pairs.
 */
#include "platform/script/Cesu8.h"

#include "platform/text/Encoding.h"

namespace orvane::script {
namespace {

// Writes one unit as UTF-8 would write that number, surrogates included: U+1F600 arrives as D83D,
// DE00 and leaves as ED A0 BD ED B8 80.
void AppendUnit(std::string& out, char16_t unit) {
    if (unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

// Decodes one sequence of up to four bytes at `pos` into `out` as UTF-16 units.
void DecodeOne(std::string_view s, std::size_t& pos, std::u16string& out) {
    const auto lead = static_cast<unsigned char>(s[pos]);
    // Leads 0x80 to 0xC1 get length 0 and so U+FFFD; 0xF5 and above land in the three-byte branch
    // and are turned away just below.
    std::size_t length = lead < 0x80                    ? 1
                         : lead >= 0xF0 && lead <= 0xF4 ? 4
                         : lead >= 0xE0                 ? 3
                         : lead >= 0xC2                 ? 2
                                                        : 0;
    if (length == 0 || lead > 0xF4 || pos + length > s.size()) {
        out += u'\uFFFD';
        ++pos;
        return;
    }
    // 0x7F >> length keeps the lead's payload bits (0x1F, 0x0F, 0x07): ED A0 BD gives 0xD, then
    // 0x360, then 0xD83D, a surrogate kept as one unit.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(s[pos + k]);
        if (!text::IsUtf8Continuation(byte)) {
            out += u'\uFFFD';
            // Only the bytes before the bad one are consumed, so it is read again as a new lead.
            pos += k;
            return;
        }
        cp = (cp << 6) | (byte & 0x3F);
    }
    pos += length;
    if (cp < 0x10000) {
        out += static_cast<char16_t>(cp);
    } else if (cp <= 0x10FFFF) {
        cp -= 0x10000;
        out += static_cast<char16_t>(0xD800 + (cp >> 10));
        out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
        out += u'\uFFFD';
    }
}

}  // namespace

std::string Utf8ToCesu8(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (char16_t unit : text::Utf8ToUtf16(utf8)) AppendUnit(out, unit);
    return out;
}

std::string Cesu8ToUtf8(std::string_view cesu8) {
    std::u16string units;
    units.reserve(cesu8.size());
    for (std::size_t pos = 0; pos < cesu8.size();) DecodeOne(cesu8, pos, units);
    return text::Utf16ToUtf8(units);
}

}  // namespace orvane::script
