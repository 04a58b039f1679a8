#include "launch/VersionJson.h"

#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Far above any version json; a larger file is not one.
constexpr std::size_t kVersionJsonCap = 64u << 20;

const NodeList& NoChildren() {
    static const NodeList none;
    return none;
}

}  // namespace

JsonValue ReadJsonTree(const std::string& path) {
    JsonValue tree;
    std::optional<std::string> text;
    if (!path.empty()) text = files::ReadFile(path, kVersionJsonCap);
    // Version jsons are UTF-8, the program's own text form; \u escapes are decoded.
    if (!tree.Create(text ? *text : std::string(), true)) tree.Create();
    return tree;
}

const JsonNode* Member(const JsonNode* node, std::string_view key) {
    if (!node || node->Type() != JsonType::Object) return nullptr;
    const JsonNode* member = node->Table()->Find(key);
    return member && member->Type() != JsonType::Null ? member : nullptr;
}

bool HasMember(const JsonNode* node, std::string_view key) {
    return node && node->Type() == JsonType::Object && node->Table()->Find(key);
}

const JsonNode* MemberPath(const JsonNode* node, std::string_view dottedPath) {
    for (;;) {
        const std::size_t dot = dottedPath.find('.');
        node = Member(node, dottedPath.substr(0, dot));
        if (!node || dot == std::string_view::npos) return node;
        dottedPath.remove_prefix(dot + 1);
    }
}

const NodeList& ChildrenOf(const JsonNode* node) {
    return node ? node->Children() : NoChildren();
}

std::string_view StringOf(const JsonNode* node) {
    return node && node->Type() == JsonType::String ? node->StringValue() : std::string_view();
}

std::string PlainTextOf(const JsonNode* node) {
    if (!node) return {};
    switch (node->Type()) {
        case JsonType::Null:
            return {};
        case JsonType::Bool:
            return node->BoolValue() ? "-1" : "0";
        case JsonType::String:
            return std::string(node->StringValue());
        case JsonType::Object:
            return "[object Object]";
        case JsonType::Array: {
            std::string joined;
            bool first = true;
            for (const auto& element : node->Children()) {
                if (!first) joined += ',';
                first = false;
                joined += PlainTextOf(element.get());
            }
            return joined;
        }
        default:
            return std::string(node->ValueText());
    }
}

}  // namespace orvane
