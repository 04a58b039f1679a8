// Byte scans of the JSON reader, sixteen bytes at a time where the machine has SSE2 and eight
// (in a machine word) elsewhere: quoted text is the bulk of launcher JSON.
#pragma once

#include <cstddef>
#include <string_view>

namespace orvane::jsonscan {

// Whether a text holds a backslash / a byte above 127 (a UTF-8 sequence to check).
struct TextMarks {
    bool backslash = false;
    bool highByte = false;
};
TextMarks MarkText(std::string_view text);

// The first position at or after `from` that holds `quote` or a backslash, or `count`. Sets
// `highByte` when a byte above 127 may stand in the bytes passed over.
std::size_t FindQuoteOrBackslash(const char* data, std::size_t from, std::size_t count, char quote,
                                 bool& highByte);

}  // namespace orvane::jsonscan
