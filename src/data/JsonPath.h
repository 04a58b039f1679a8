// Paths into a JSON tree: steps through object members ("arguments.game") and array elements
// ("libraries[2]"), read without changing the tree or followed for writing, which creates what
// is missing on the way.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonNode.h"
#include "data/JsonParser.h"

namespace orvane {

struct PathSegment {
    enum Kind : std::int32_t { Key = 1, Index = 2 };
    Kind kind;
    std::string key;         // a key step's key, never empty
    std::int32_t index = 0;  // an index step's index
};

// Steps in path order. A dot or bracket preceded by a backslash belongs to a key; empty steps
// are never made, so "", "." and ".." give no steps (the node itself). Bad UTF-8 bytes in a key
// become U+FFFD, as in the tree's own keys. An index is read as
// StrToInt reads it: an optional minus sign and the digits after it, 0 when there are none.
std::vector<PathSegment> ParsePath(std::string_view path);

// Reading: the node at the path, or none; nothing in the tree changes.
JsonNode* ResolvePath(JsonNode* node, std::string_view path);
// Writing: missing members are created as nulls, nodes in the way become objects or arrays,
// arrays are padded with nulls up to an index. None for no node, a negative index, more padding
// in all than `padding` allows (it comes back lowered by what was added), or a node that would
// stand deeper than a tree the reader takes (kMaxJsonDepth - 1 levels below its root; nothing is
// changed then).
JsonNode* ResolvePathForWrite(JsonNode* node, std::string_view path);
JsonNode* ResolvePathForWrite(JsonNode* node, std::string_view path, std::int64_t& padding);
// Whether every step of a path finds a node; false for a path without steps.
bool PathExists(JsonNode* node, std::string_view path);

// One write may add at most this many nulls to arrays, whatever the number of its steps.
inline constexpr std::int32_t kMaxPathPadding = 65536;

// The number of containers above a node in its tree.
std::size_t NodeDepth(const JsonNode* node);
// The number of container levels in a tree: 0 for a scalar, 1 for a container of scalars.
std::size_t TreeHeight(const JsonNode* node);
// Whether `tree`, stored as a child of `container` (or merged into it, `asChild` false), keeps
// the whole tree within the nesting the reader takes.
bool FitsDepth(const JsonNode* container, const JsonNode* tree, bool asChild);

// Single steps.
JsonNode* ObjectGetMember(JsonNode* node, std::string_view key);
// Element n of an array, or the member at position n of an object's member order.
JsonNode* NodeGetItem(JsonNode* node, std::int32_t n);
JsonNode* ObjectGetOrAddNull(JsonNode* node, std::string_view key);
JsonNode* GetOrPadElement(JsonNode* node, std::int32_t n, std::int64_t& padding);

}  // namespace orvane
