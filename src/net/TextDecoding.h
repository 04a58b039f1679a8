// Decoders that turn server text into the program's text (UTF-8).
#pragma once

#include <string>
#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

// Decodes what escapes remain in a value taken from a JSON answer: the text is read as the
// contents of a single-quoted script string literal (backslash escapes), then "%uXXXX" and
// "%XX" sequences become the characters they stand for; "\u" counts as "%u". Line breaks
// (CR LF) and quotes survive unchanged. A text that is no valid literal (a lone line break,
// a final backslash) falls back to DecodeWithAdodbStream of its bytes.
std::string UnescapeText(std::string_view text);
// The bytes read as UTF-16 little-endian text.
std::string DecodeWithAdodbStream(const ByteArray& bytes);
// The bytes read as UTF-8 (malformed sequences replaced), up to the first zero character.
std::string Utf8BytesToGbk(const ByteArray& bytes);
// COM does not exist here; the decoders need no per-thread setup.
inline void CoInitializeWrapper() {}
inline void CoUninitializeWrapper() {}

}  // namespace orvane
