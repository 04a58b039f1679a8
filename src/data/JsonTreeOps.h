// Whole-node operations on the JSON tree: deep copies, typed reads, and the removals and
// replacements that JsonValue offers.
#pragma once

#include <cstdint>
#include <string_view>

#include "data/JsonNode.h"

namespace orvane {

// A deep copy with no parent and no key; number and raw texts are copied as they are, so a
// literal read as 1.50 stays 1.50. Iterative, so depth does not matter.
NodeRef CloneNode(const JsonNode* node);

double NodeAsDouble(const JsonNode* node);
std::int64_t NodeAsInt64(const JsonNode* node);
bool NodeIsTrue(const JsonNode* node);

bool ObjectRemoveMember(JsonNode* node, std::string_view key);
bool ArrayRemoveElement(JsonNode* node, std::int32_t n);
// Turns the node into an array when it is not one, then puts `child` at n: element n is
// replaced, or nulls pad the array up to n (at most `padding` of them).
bool ArraySetItem(JsonNode* node, std::int32_t n, NodeRef child, std::int64_t padding);

}  // namespace orvane
