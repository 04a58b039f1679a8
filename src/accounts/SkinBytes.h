// Byte routines of the skin download: the Base64 decoder of texture descriptions, trimming of
// zero bytes, and the byte length of a text.
#pragma once

#include <string_view>

#include "platform/text/Bytes.h"

namespace orvane {

// Decodes Base64 the way texture descriptions have always been decoded here, quirks included:
// spaces (ordinary and full-width) and CR LF pairs are removed first; characters past the end
// read as "A"; a character outside the alphabet ends its group of four with its own byte value
// in that slot, the later slots keeping the previous group's values; only the last group's end
// decides how many bytes are dropped ("==" two, "=" one). Never fails. With `trimZeroBytes`
// the zero bytes at the end are dropped.
ByteArray Base64Decode(std::string_view text, bool trimZeroBytes = false);

// A copy without the zero bytes at its end.
ByteArray TrimTrailingZeroBytes(const ByteArray& bytes);

// The number of bytes before the text's first zero byte.
int TextByteLength(std::string_view text);

}  // namespace orvane
