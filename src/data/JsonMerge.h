// Key sort, merge and append on the JSON tree. Merging and appending never share nodes between
// two trees: every node taken from the source is a deep copy.
#pragma once

#include <string_view>

#include "data/JsonNode.h"

namespace orvane {

// The collation of key sorting: letters compare alphabetically without regard to case first, a
// lower-case letter sorting before its capital; then byte order. Negative, 0 or positive.
int CompareKeys(std::string_view a, std::string_view b);

// Reorders an object's members by key; lookups are unchanged. False for other nodes.
bool SortObjectKeys(JsonNode* node, bool ascending);

// Parses `text` with the merge reader into a fresh object and merges it into `dest`.
bool MergeJsonText(JsonNode* dest, std::string_view text, bool decodeUnicode, bool addMissing);
// Two objects merge member by member to any depth (a member missing from `dest` is added only
// with `addMissing`); any other pair replaces `dest` by `src` in dest's parent object. True
// when anything was merged, stored or replaced. Every member of `src` is tried, whatever an
// earlier one gave.
bool MergeNodes(JsonNode* dest, NodeRef src, bool addMissing);
bool ObjectHasKey(const JsonNode* object, std::string_view key);
// Copies of src's members stored in dest (made an object first); false when src is no object.
bool CopyMembers(JsonNode* dest, const JsonNode* src);
// Copies of src's elements appended to dest (made an array first); false when src is no array.
bool AppendClones(JsonNode* dest, const JsonNode* src);

}  // namespace orvane
