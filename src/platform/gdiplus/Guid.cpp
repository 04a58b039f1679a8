/*
 * Converts GUIDs between their 16 stored bytes and the braced registry text, and defines the
 * image-format and encoder-parameter GUIDs used elsewhere. MakeGuid lays out the usual five-part
 * GUID with its first three parts stored low byte first and its last two high byte first.
 * StringFromGuid and GuidFromString walk the bytes in the same text order through kTextOrder,
 * writing or expecting a dash before each byte count listed in kDashAfter.
 */
#include "platform/gdiplus/Guid.h"

namespace orvane::gdiplus {
namespace {

// Byte positions of the 32 hex digits' bytes, in text order (Data1..Data3 are little-endian).
constexpr int kTextOrder[16] = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};
// With byte counts 4, 6, 8 and 10, the dashes split the 32 digits into groups of 8, 4, 4, 4 and
// 12.
constexpr int kDashAfter[] = {4, 6, 8, 10};  // dashes follow these byte counts

// Answers -1 for any character that is not a hex digit, so the caller can reject the whole text on
// one bad character.
int HexValue(char16_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

}  // namespace

// Only the low 48 bits of e are used, stored most significant byte first; its top 16 bits are
// dropped.
Guid MakeGuid(std::uint32_t a, std::uint16_t b, std::uint16_t c, std::uint16_t d, std::uint64_t e) {
    Guid g;
    for (int i = 0; i < 4; ++i) g.bytes[i] = std::uint8_t(a >> (8 * i));
    for (int i = 0; i < 2; ++i) g.bytes[4 + i] = std::uint8_t(b >> (8 * i));
    for (int i = 0; i < 2; ++i) g.bytes[6 + i] = std::uint8_t(c >> (8 * i));
    g.bytes[8] = std::uint8_t(d >> 8);
    g.bytes[9] = std::uint8_t(d);
    for (int i = 0; i < 6; ++i) g.bytes[10 + i] = std::uint8_t(e >> (8 * (5 - i)));
    return g;
}

const Guid kImageFormatMemoryBmp = MakeGuid(0xB96B3CAA, 0x0728, 0x11D3, 0x9D7B, 0x0000F81EF32E);
const Guid kImageFormatBmp = MakeGuid(0xB96B3CAB, 0x0728, 0x11D3, 0x9D7B, 0x0000F81EF32E);
const Guid kImageFormatJpeg = MakeGuid(0xB96B3CAE, 0x0728, 0x11D3, 0x9D7B, 0x0000F81EF32E);
const Guid kImageFormatGif = MakeGuid(0xB96B3CB0, 0x0728, 0x11D3, 0x9D7B, 0x0000F81EF32E);
const Guid kImageFormatPng = MakeGuid(0xB96B3CAF, 0x0728, 0x11D3, 0x9D7B, 0x0000F81EF32E);
const Guid kEncoderQuality = MakeGuid(0x1D5BE4B5, 0xFA4A, 0x452D, 0x9CDD, 0x5DB35105E7EB);

// The output is always 38 characters: two braces, 32 digits and four dashes.
std::u16string StringFromGuid(const Guid& guid) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::u16string out = u"{";
    for (int i = 0; i < 16; ++i) {
        for (int after : kDashAfter) {
            if (i == after) out.push_back(u'-');
        }
        std::uint8_t b = guid.bytes[kTextOrder[i]];
        out.push_back(char16_t(kHex[b >> 4]));
        out.push_back(char16_t(kHex[b & 15]));
    }
    out.push_back(u'}');
    return out;
}

std::optional<Guid> GuidFromString(std::u16string_view text) {
    // Checking the exact length first keeps every read below in bounds: the last digit pair sits
    // at 35 and 36, just before the closing brace at 37.
    if (text.size() != 38 || text.front() != u'{' || text.back() != u'}') return std::nullopt;
    Guid g;
    std::size_t pos = 1;
    for (int i = 0; i < 16; ++i) {
        for (int after : kDashAfter) {
            if (i == after) {
                // A missing or misplaced dash rejects the text.
                if (text[pos] != u'-') return std::nullopt;
                ++pos;
            }
        }
        int hi = HexValue(text[pos]), lo = HexValue(text[pos + 1]);
        if (hi < 0 || lo < 0) return std::nullopt;
        g.bytes[kTextOrder[i]] = std::uint8_t(hi << 4 | lo);
        pos += 2;
    }
    return g;
}

}  // namespace orvane::gdiplus
