// Conversions between the engine's UTF-16 and the program's narrow text (UTF-8), and the
// reading of code-page bytes that RTF escapes carry.
#pragma once

#include <string>
#include <string_view>

namespace orvane::textengine {

// Malformed sequences become U+FFFD.
std::u16string FromUtf8(std::string_view text);
std::string ToUtf8(std::u16string_view text);
std::size_t Utf8Length(std::u16string_view text);
// Bytes of a Windows code page (936 or a single-byte page such as 1252) to UTF-16.
std::u16string FromCodePage(std::string_view bytes, int codePage);

// Text coming in: "\r\n", "\n" and "\r" each end a paragraph ('\r'); a single line keeps what
// stands before its first line break.
std::u16string NormalizeBreaks(std::u16string_view text, bool singleLine);
// Text going out: each paragraph mark as "\r\n".
std::u16string WithCrLf(std::u16string_view text);

}  // namespace orvane::textengine
