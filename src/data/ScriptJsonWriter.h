// The text forms of ScriptJson values.
#pragma once

#include <string>

#include "data/ScriptJsonValue.h"

namespace orvane::scriptjson {

// Compact JSON: members in document order, members without a value left out, array elements
// without a value written null, numbers as the script language writes them (not-finite ones
// null). Texts escape '"', '\\', the short control escapes (\b \t \n \f \r) and, as \uXXXX,
// the other control and invisible format characters; everything else, "/" and Chinese
// included, is written as it is. Malformed UTF-8 is written as U+FFFD. No value gives "".
std::string ToJsonText(const Value& value);
void AppendJsonText(std::string& out, const Value& value);

// The plain text of a value as the document's text reads give it: a text itself, a number as
// "%.13g" writes it, a boolean as "-1" or "0", an object "[object Object]", an array its
// elements joined by "," (see JoinArray); null and no value "".
std::string PlainText(const Value& value);

// The script language's array-to-text join: texts as they are, numbers in the language's
// number text, booleans "true"/"false", null and no value empty, objects "[object Object]",
// nested arrays joined the same way.
void AppendJoinedArray(std::string& out, const Array& array);

}  // namespace orvane::scriptjson
