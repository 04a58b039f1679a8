/*
 * Makes deep copies of JSON nodes, reads numbers and booleans with fixed fallbacks, and removes or
 * places members and elements. CloneNode copies each node bare through CloneOne and attaches it to
 * its copied parent at once, so children keep their order. It keeps a work list of containers
 * whose children are still to copy. The typed reads answer 0 or false for a null node or a wrong
 * type.
 */
#include "data/JsonTreeOps.h"

#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "data/JsonPath.h"

namespace orvane {
namespace {

// Copies one node without its children: containers come out empty, and scalars keep their value
// and, for numbers, their text. Raw falls through the switch to the raw node below.
NodeRef CloneOne(const JsonNode* node) {
    switch (node->Type()) {
        case JsonType::Object:
            return NewObjectNode();
        case JsonType::Array:
            return NewArrayNode();
        case JsonType::Null:
            return NewNullNode();
        case JsonType::Bool:
            return NewBoolNode(node->BoolValue());
        case JsonType::String:
            return NewStringNode(node->StringValue());
        case JsonType::Double:
            return NewDoubleNode(node->DoubleValue(), node->ValueText());
        case JsonType::Int64:
            return NewInt64Node(node->Int64Value(), node->ValueText());
        case JsonType::Raw:
            break;
    }
    return NewRawNode(node->ValueText());
}

}  // namespace

NodeRef CloneNode(const JsonNode* node) {
    if (!node) return nullptr;
    NodeRef root = CloneOne(node);
    // Containers whose children are still to be copied, each with its copy.
    std::vector<std::pair<const JsonNode*, JsonNode*>> pending{{node, root.get()}};
    while (!pending.empty()) {
        auto [source, copy] = pending.back();
        pending.pop_back();
        for (const NodeRef& child : source->Children()) {
            NodeRef childCopy = CloneOne(child.get());
            // The pair is recorded before childCopy is moved into its parent, because after the
            // move the ref is null. The parent keeps the node alive, so the raw pointer stays
            // valid. Leaves and empty containers need no entry.
            if (!child->Children().empty()) pending.emplace_back(child.get(), childCopy.get());
            // A copy that has a list is an array; any other container is filled as an object under
            // the source child's key.
            if (copy->List()) {
                ArrayAppend(copy, std::move(childCopy));
            } else {
                ObjectPutMember(copy, child->Key(), std::move(childCopy));
            }
        }
    }
    return root;
}

double NodeAsDouble(const JsonNode* node) {
    if (!node) return 0;
    if (node->Type() == JsonType::Double) return node->DoubleValue();
    if (node->Type() == JsonType::Int64) return static_cast<double>(node->Int64Value());
    return 0;
}

std::int64_t NodeAsInt64(const JsonNode* node) {
    if (!node) return 0;
    if (node->Type() == JsonType::Int64) return node->Int64Value();
    if (node->Type() != JsonType::Double) return 0;
    // Truncates toward zero, so 3.9 gives 3 and -3.9 gives -3. An infinity stays infinite and
    // saturates below.
    double value = std::trunc(node->DoubleValue());
    if (std::isnan(value)) return 0;
    constexpr double kLimit = 9223372036854775808.0;  // 2^63
    // 2^63 itself is out of range and clamps to max. -2^63 is in range and converts exactly, which
    // is why the lower test is strict.
    if (value >= kLimit) return std::numeric_limits<std::int64_t>::max();
    if (value < -kLimit) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

bool NodeIsTrue(const JsonNode* node) {
    return node && node->Type() == JsonType::Bool && node->BoolValue();
}

bool ObjectRemoveMember(JsonNode* node, std::string_view key) {
    MemberTable* table = node ? node->Table() : nullptr;
    return table && table->RemoveKey(key);
}

bool ArrayRemoveElement(JsonNode* node, std::int32_t n) {
    return n >= 0 && ArrayRemoveAt(node, static_cast<std::size_t>(n));
}

bool ArraySetItem(JsonNode* node, std::int32_t n, NodeRef child, std::int64_t padding) {
    if (!node || !child || !MakeArray(node) || n < 0) return false;
    const std::size_t index = static_cast<std::size_t>(n);
    NodeList& list = *node->List();
    if (index < list.size()) return static_cast<bool>(ArrayReplaceAt(node, index, std::move(child)));
    // The gap is the number of nulls needed. With 2 elements and n = 5 it is 3 (indices 2, 3, 4),
    // which is allowed only when padding is at least 3.
    if (static_cast<std::int64_t>(index - list.size()) > padding) return false;
    while (list.size() < index) {
        if (!ArrayAppend(node, NewNullNode())) return false;
    }
    return ArrayAppend(node, std::move(child));
}

}  // namespace orvane
