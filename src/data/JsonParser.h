// The JSON text reader: one left-to-right scan with a stack of open containers, no token list.
//
// The accepted grammar is wider than JSON: single quotes, unquoted keys, unquoted tokens kept as
// Raw nodes, lenient numbers, stray commas. Numbers inside containers keep their literal text.
// Text is UTF-8; bad byte sequences inside keys and strings become U+FFFD.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/JsonNode.h"

namespace orvane {

enum class JsonParseResult : std::int32_t {
    Ok = 0,
    InsertFailed = -1,
    NullArgument = -2,
    OutOfMemory = -3,
    MissingKey = -4,
    Unbalanced = -5,
    EmptyArrayElement = -7,
    ColonInArray = -8,
    TooDeep = -9,  // more than kMaxJsonDepth containers open at once
};

// Deeper nesting is refused, so that every walk over a parsed tree stays within the stack.
inline constexpr std::size_t kMaxJsonDepth = 512;

// Parses `text` into `target`, replacing what it held. An empty text, or one of blanks and
// control bytes alone, changes nothing and gives Ok. On any failure the target is emptied (its kind kept).
// `decodeUnicode` decides whether \uXXXX escapes in keys and strings are decoded.
JsonParseResult ParseJsonText(JsonNode* target, std::string_view text, bool decodeUnicode);

// The reader used for merging: no top-level strings or scalars, no unquoted keys, and a few
// differences in how keys carry over between members.
JsonParseResult ParseJsonTextForMerge(JsonNode* target, std::string_view text, bool decodeUnicode);

// Decodes \\ \/ \" \b \t \n \r \f (and \uXXXX when asked; a surrogate pair gives one character,
// a lone surrogate U+FFFD) into a new text; any other backslash stays as it is.
std::string UnescapeJsonString(std::string_view text, bool decodeUnicode);

// Removes leading and trailing CR, LF, TAB and space (other control characters stay).
inline std::string_view TrimWide(std::string_view text) {
    auto trimmed = [](char c) { return c == '\r' || c == '\n' || c == '\t' || c == ' '; };
    std::size_t begin = 0, end = text.size();
    while (begin < end && trimmed(text[begin])) ++begin;
    while (end > begin && trimmed(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

// Whether a character above the space stands in [from, to).
bool HasVisibleChar(std::string_view text, std::size_t from, std::size_t to);

}  // namespace orvane
