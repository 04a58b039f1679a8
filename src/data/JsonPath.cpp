/*
 * Turns dotted and bracketed path text into key and index steps, then follows those steps through
 * a tree, either only reading or creating nodes along the way. Reads go through Follow, which
 * stops at the first step that finds nothing. Writes go through ObjectGetOrAddNull and
 * GetOrPadElement, and all steps of one write share a single padding budget. The depth helpers
 * count container levels, so that writes and inserts keep a tree within kMaxJsonDepth.
 */
#include "data/JsonPath.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "platform/text/Encoding.h"

namespace orvane {
namespace {

bool IsEscapable(char c) {
    return c == '.' || c == '[' || c == '\\' || c == ']';
}

// The value is clamped to the int32 maximum after each digit, so it cannot overflow: "99999999999"
// gives 2147483647 and its negative gives -2147483647. Reading stops at the first non-digit, so
// "2x" gives 2.
std::int32_t ReadIndex(std::string_view text) {
    std::size_t i = 0;
    bool negative = i < text.size() && text[i] == '-';
    if (negative) ++i;
    std::int64_t value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > std::numeric_limits<std::int32_t>::max())
            value = std::numeric_limits<std::int32_t>::max();
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

}  // namespace

std::vector<PathSegment> ParsePath(std::string_view path) {
    // Take the escaping backslashes out first, remembering which characters they made literal.
    std::string text;
    std::vector<bool> literal;
    text.reserve(path.size());
    for (std::size_t j = 0; j < path.size(); ++j) {
        bool escaped = path[j] == '\\' && j + 1 < path.size() && IsEscapable(path[j + 1]);
        if (escaped) ++j;
        text += path[j];
        literal.push_back(escaped);
    }

    std::vector<PathSegment> steps;
    std::size_t segStart = 0, bracketStart = 0;
    bool seenBracket = false;
    auto addKey = [&](std::size_t end) {
        // Keys in the tree are valid UTF-8, and so are the keys a path names.
        if (end > segStart)
            steps.push_back({PathSegment::Key,
                             text::SanitizeUtf8(std::string_view(text).substr(segStart, end - segStart))});
    };
    for (std::size_t j = 0; j <= text.size(); ++j) {
        // A literal character never ends a step; it stays part of the key being collected.
        if (j < text.size() && literal[j]) continue;
        char c = j < text.size() ? text[j] : '.';  // the end closes a step as a dot does
        if (c == '.') {
            addKey(j);
            segStart = j + 1;
        } else if (c == '[') {
            // The index text starts just after the bracket: "libraries[2]" first emits the key
            // "libraries", then reads "2" at the ']' as index 2.
            bracketStart = j + 1;
            addKey(j);
            seenBracket = true;
            segStart = j + 1;
        } else if (c == ']') {
            if (seenBracket) {
                std::string_view number(text.data() + bracketStart, j - bracketStart);
                steps.push_back({PathSegment::Index, {}, ReadIndex(number)});
            }
            // Whatever follows the bracket, up to the next dot or bracket, starts a new key, so
            // "a[1]b" gives key a, index 1, key b.
            segStart = j + 1;
        }
    }
    return steps;
}

JsonNode* ObjectGetMember(JsonNode* node, std::string_view key) {
    MemberTable* table = node ? node->Table() : nullptr;
    return table ? table->Find(key) : nullptr;
}

JsonNode* NodeGetItem(JsonNode* node, std::int32_t n) {
    if (!node || n < 0) return nullptr;
    const NodeList& children = node->Children();
    return static_cast<std::size_t>(n) < children.size() ? children[static_cast<std::size_t>(n)].get()
                                                         : nullptr;
}

JsonNode* ObjectGetOrAddNull(JsonNode* node, std::string_view key) {
    if (!node || !MakeObject(node)) return nullptr;
    if (JsonNode* member = node->Table()->Find(key)) return member;
    NodeRef created = NewNullNode();
    JsonNode* raw = created.get();
    // The raw pointer is taken before the node is moved into the table, which owns it from then
    // on.
    return ObjectPutMember(node, key, std::move(created)) ? raw : nullptr;
}

JsonNode* GetOrPadElement(JsonNode* node, std::int32_t n, std::int64_t& padding) {
    if (!node || !MakeArray(node) || n < 0) return nullptr;
    std::int64_t count = static_cast<std::int64_t>(node->List()->size());
    if (n >= count) {
        // Padding counts the nulls before the target, not the target itself: with 3 elements and n
        // 5 it is 2, which is accepted only when below the remaining budget, and the loop then
        // appends 3 nulls.
        if (n - count >= padding) return nullptr;
        padding -= n - count;
    }
    while (node->List()->size() <= static_cast<std::size_t>(n)) {
        if (!ArrayAppend(node, NewNullNode())) return nullptr;
    }
    return (*node->List())[static_cast<std::size_t>(n)].get();
}

namespace {

JsonNode* Follow(JsonNode* node, const std::vector<PathSegment>& steps) {
    for (const PathSegment& step : steps) {
        if (!node) break;
        // Index steps go through NodeGetItem, so an index also picks an object member by its
        // position.
        node =
            step.kind == PathSegment::Key ? ObjectGetMember(node, step.key) : NodeGetItem(node, step.index);
    }
    return node;
}

}  // namespace

JsonNode* ResolvePath(JsonNode* node, std::string_view path) {
    return Follow(node, ParsePath(path));
}

JsonNode* ResolvePathForWrite(JsonNode* node, std::string_view path) {
    std::int64_t padding = kMaxPathPadding;
    return ResolvePathForWrite(node, path, padding);
}

JsonNode* ResolvePathForWrite(JsonNode* node, std::string_view path, std::int64_t& padding) {
    std::vector<PathSegment> steps = ParsePath(path);
    // Each step can add one level, so depth is checked before anything is created. A padding
    // failure at a later step still leaves in place the members made by earlier steps.
    if (!node || NodeDepth(node) + steps.size() >= kMaxJsonDepth) return nullptr;
    for (const PathSegment& step : steps) {
        if (!node) break;
        node = step.kind == PathSegment::Key ? ObjectGetOrAddNull(node, step.key)
                                             : GetOrPadElement(node, step.index, padding);
    }
    return node;
}

std::size_t NodeDepth(const JsonNode* node) {
    std::size_t depth = 0;
    for (const JsonNode* n = node ? node->Parent() : nullptr; n; n = n->Parent()) ++depth;
    return depth;
}

std::size_t TreeHeight(const JsonNode* node) {
    if (!node || !(node->List() || node->Table())) return 0;
    std::size_t height = 0;
    // An explicit stack is used instead of recursion, and each entry pairs a container with its
    // level, so {"a":[1]} yields 2.
    std::vector<std::pair<const JsonNode*, std::size_t>> pending{{node, 1}};
    while (!pending.empty()) {
        auto [current, level] = pending.back();
        pending.pop_back();
        height = std::max(height, level);
        for (const NodeRef& child : current->Children()) {
            if (child->List() || child->Table()) pending.emplace_back(child.get(), level + 1);
        }
    }
    return height;
}

bool FitsDepth(const JsonNode* container, const JsonNode* tree, bool asChild) {
    // The levels from the root down to where the tree's top lands, plus the tree's own.
    std::size_t top = NodeDepth(container) + (asChild ? 1 : 0);
    return top + TreeHeight(tree) <= kMaxJsonDepth;
}

bool PathExists(JsonNode* node, std::string_view path) {
    std::vector<PathSegment> steps = ParsePath(path);
    return !steps.empty() && Follow(node, steps) != nullptr;
}

}  // namespace orvane
