#include "data/JsonPath.h"

#include <limits>

namespace orvane {
namespace {

bool IsEscapable(char c) {
    return c == '.' || c == '[' || c == '\\' || c == ']';
}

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
        if (end > segStart) steps.push_back({PathSegment::Key, text.substr(segStart, end - segStart)});
    };
    for (std::size_t j = 0; j <= text.size(); ++j) {
        if (j < text.size() && literal[j]) continue;
        char c = j < text.size() ? text[j] : '.';  // the end closes a step as a dot does
        if (c == '.') {
            addKey(j);
            segStart = j + 1;
        } else if (c == '[') {
            bracketStart = j + 1;
            addKey(j);
            seenBracket = true;
            segStart = j + 1;
        } else if (c == ']') {
            if (seenBracket) {
                std::string_view number(text.data() + bracketStart, j - bracketStart);
                steps.push_back({PathSegment::Index, {}, ReadIndex(number)});
            }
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
    return ObjectPutMember(node, key, std::move(created)) ? raw : nullptr;
}

JsonNode* GetOrPadElement(JsonNode* node, std::int32_t n) {
    if (!node || !MakeArray(node) || n < 0) return nullptr;
    std::size_t count = node->List()->size();
    if (static_cast<std::size_t>(n) >= count + kMaxPathPadding) return nullptr;
    while (node->List()->size() <= static_cast<std::size_t>(n)) {
        if (!ArrayAppend(node, NewNullNode())) return nullptr;
    }
    return (*node->List())[static_cast<std::size_t>(n)].get();
}

namespace {

JsonNode* Follow(JsonNode* node, const std::vector<PathSegment>& steps) {
    for (const PathSegment& step : steps) {
        if (!node) break;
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
    for (const PathSegment& step : ParsePath(path)) {
        if (!node) break;
        node = step.kind == PathSegment::Key ? ObjectGetOrAddNull(node, step.key)
                                             : GetOrPadElement(node, step.index);
    }
    return node;
}

bool PathExists(JsonNode* node, std::string_view path) {
    std::vector<PathSegment> steps = ParsePath(path);
    return !steps.empty() && Follow(node, steps) != nullptr;
}

}  // namespace orvane
