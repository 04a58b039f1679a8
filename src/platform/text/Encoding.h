// Conversions between UTF-8, UTF-16 and code page 936 (GBK).
//
// Narrow text inside the program is UTF-8; code page 936 appears only where outside data is
// stored in it. No conversion fails as a whole: malformed input becomes U+FFFD and characters
// the target cannot represent become "?".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvane::text {

// Code page numbers as the Windows-era callers pass them. The system's "ANSI" code page is
// UTF-8 in this program.
inline constexpr unsigned kCodePageAnsi = 0;
inline constexpr unsigned kCodePageGbk = 936;
inline constexpr unsigned kCodePageUtf8 = 65001;

inline constexpr char32_t kReplacementChar = 0xFFFD;

// Byte length of the UTF-8 sequence that `lead` starts (1 for a stray or invalid byte, so
// that stepping by it always advances).
std::size_t Utf8SequenceLength(unsigned char lead);
inline bool IsUtf8Continuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}
bool IsValidUtf8(std::string_view text);

// Replaces every malformed sequence (bad lead, truncated, overlong, surrogate, > U+10FFFF)
// with U+FFFD; valid text is returned unchanged.
std::string SanitizeUtf8(std::string_view text);

std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);  // lone surrogates become U+FFFD
void AppendUtf8(std::string& out, char32_t codePoint);

// Code page 936 through iconv ("CP936"). Invalid GBK bytes become U+FFFD; characters GBK
// lacks become "?".
std::string GbkToUtf8(std::string_view gbk);
std::string Utf8ToGbk(std::string_view utf8);
std::u16string GbkToUtf16(std::string_view gbk);
std::string Utf16ToGbk(std::u16string_view text);

// By code page number: 936, 65001, or 0 (the ANSI code page, UTF-8 here). Other numbers are
// treated as UTF-8.
std::u16string DecodeCodePage(std::string_view bytes, unsigned codePage);
std::string EncodeCodePage(std::u16string_view text, unsigned codePage);

// Decodes bytes in a charset named as on the web ("gbk", "gb2312", "utf-8", "iso-8859-1",
// ...) to UTF-8. Unknown charset names answer nullopt; bad bytes become U+FFFD.
std::optional<std::string> DecodeCharsetToUtf8(std::string_view bytes, std::string_view charset);

// ASCII-only case helpers (the letters A-Z and a-z; other bytes unchanged).
inline char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
std::string AsciiLowerCopy(std::string_view text);
bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

}  // namespace orvane::text
