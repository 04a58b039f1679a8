#include "launch/VersionJson.h"

#include "data/JsonParser.h"
#include "platform/fs/Files.h"

namespace orvane {
namespace {

// Far above any version json; a larger file is not one.
constexpr std::size_t kVersionJsonCap = 64u << 20;
// The largest read buffer a thread keeps between files.
constexpr std::size_t kKeptBufferCap = 1u << 20;

const NodeList& NoChildren() {
    static const NodeList none;
    return none;
}

}  // namespace

std::optional<JsonValue> ParseJsonFile(const std::string& path) {
    if (path.empty()) return std::nullopt;
    // The tree copies what it keeps, so the text is read into a buffer the thread keeps for the
    // next file: a launch reads a few jsons of tens of kilobytes each.
    thread_local std::string text;
    const bool read = files::ReadFileInto(path, text, kVersionJsonCap);
    // A text of blanks alone holds no value: it is no json either.
    JsonValue tree;
    const bool parsed = read && HasVisibleChar(text, 0, text.size()) && tree.Create(text, true);
    if (text.capacity() > kKeptBufferCap) std::string().swap(text);  // an asset index is not kept
    if (!parsed) return std::nullopt;
    return tree;
}

JsonValue ReadJsonTree(const std::string& path) {
    std::optional<JsonValue> tree = ParseJsonFile(path);
    if (tree) return std::move(*tree);
    JsonValue empty;
    empty.Create();
    return empty;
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

bool PlainTextIs(const JsonNode* node, std::string_view text) {
    if (node && node->Type() == JsonType::String) return node->StringValue() == text;
    return PlainTextOf(node) == text;
}

std::optional<std::int64_t> FileSizeOf(const JsonNode* node) {
    if (!node) return std::nullopt;
    if (node->Type() == JsonType::Int64) {
        const std::int64_t value = node->Int64Value();
        return value >= 0 ? std::optional(value) : std::nullopt;
    }
    if (node->Type() != JsonType::Double) return std::nullopt;
    const double value = node->DoubleValue();
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    if (value >= 0 && value < kLimit) return static_cast<std::int64_t>(value);
    return std::nullopt;
}

}  // namespace orvane
