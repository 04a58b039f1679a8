// Reads JSON text as data into a ScriptJson value. Strict JSON (RFC 8259 values), with two
// rules of the document model: a text holding several values separated by commas gives the
// first of them, and a member name that occurs twice keeps its first position and takes the
// later value. Nesting deeper than kMaxDepth is refused, so hostile input cannot exhaust the
// stack.
#pragma once

#include <optional>
#include <string_view>

#include "data/ScriptJsonValue.h"

namespace orvane::scriptjson {

inline constexpr int kMaxDepth = 512;

// nullopt when the text is not JSON. Text that is empty or only white space gives no value
// (a Value whose kind is kNone).
std::optional<Value> ParseJson(std::string_view text);

}  // namespace orvane::scriptjson
