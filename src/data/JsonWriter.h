// The JSON text writer: compact or indented (CR LF line breaks, one tab per level), strings
// and keys escaped unless the caller turns escaping off (spaces at either end of a key become
// \u0020, since the reader trims keys). Numbers and raw tokens are written as
// their value text, so a number read from JSON text is written back as it was read.
#pragma once

#include <string>
#include <string_view>

#include "data/JsonNode.h"

namespace orvane {

// The escaped form of a text: backslash, slash and double quote get a backslash; backspace, tab,
// line feed, form feed and carriage return become \b \t \n \f \r; the other control characters
// become \u00XX; everything else, non-ASCII included, is kept. `escapeSlash` false leaves "/" as
// it is (the form other writers of the same files use).
std::string EscapeJsonString(std::string_view text);
void AppendEscapedJsonString(std::string& out, std::string_view text, bool escapeSlash = true);

// Appends the JSON text of a node and everything below it. `depth` counts the open containers
// (0 at the top) and comes back as it went in.
void SerializeNode(const JsonNode* node, std::string& out, bool pretty, int& depth, bool escape);

// The JSON text of a node as UTF-8 / UTF-16; "" for no node.
std::string SerializeToAnsi(const JsonNode* node, bool pretty, bool escape);
std::u16string SerializeToWide(const JsonNode* node, bool pretty, bool escape);

}  // namespace orvane
