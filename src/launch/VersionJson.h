// A version json read into the JSON tree, and the few lookups the launch road makes on it.
//
// Lookups take and give raw node pointers into a tree that the caller's VersionJson keeps alive;
// a missing member, a member of the wrong kind or a null node all read as "nothing" (nullptr,
// "", no children), so a json written by any installer can be walked without checks at every
// step.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonValue.h"

namespace orvane {

// One version of a chain: the folder id it was read from and its parsed json (an empty object
// when the file is missing or does not parse).
struct VersionJson {
    std::string id;
    JsonValue tree;

    const JsonNode* Root() const { return tree.GetNode(); }
};
using ParsedChain = std::vector<VersionJson>;

// Reads and parses the json file at `path`; none when the path is empty, or the file is
// missing, unreadable, blank or does not parse.
std::optional<JsonValue> ParseJsonFile(const std::string& path);
// The same, with an empty object for a file that gives none.
JsonValue ReadJsonTree(const std::string& path);

// The member `key` of an object, or nullptr (also for a null member).
const JsonNode* Member(const JsonNode* node, std::string_view key);
// Whether an object has the member `key`, whatever its value (null included).
bool HasMember(const JsonNode* node, std::string_view key);
// Member(Member(node, a), b)...: a dotted walk over object members ("downloads.artifact.url").
const JsonNode* MemberPath(const JsonNode* node, std::string_view dottedPath);
// The elements of an array or the members of an object in order; none for anything else.
const NodeList& ChildrenOf(const JsonNode* node);
// The text of a string node; "" for anything else.
std::string_view StringOf(const JsonNode* node);
// The text a value reads as in script form: a string's text, "-1"/"0" for booleans, the
// literal of a number, "[object Object]" for an object, an array's element texts joined with
// ",", and "" for null and nothing.
std::string PlainTextOf(const JsonNode* node);
// Whether PlainTextOf(node) is `text`, without making the text for a string node.
bool PlainTextIs(const JsonNode* node, std::string_view text);
// The byte count a "size" member gives, or none: a number that no file can have (negative,
// 1e30, or 1e999 read as infinity) or any other kind is as good as none.
std::optional<std::int64_t> FileSizeOf(const JsonNode* node);

}  // namespace orvane
