// A handle on one node of a JSON tree, or on nothing. Copies share the node (a change through
// one is seen through the other); `Clone` and the storing operations deep-copy.
//
// Text arguments and results are UTF-8; the W forms take and give UTF-16 (an argument is read
// up to its first NUL). Failures are reported through results only.
#pragma once

#include <string>
#include <string_view>

#include "data/JsonNode.h"
#include "data/JsonParser.h"

namespace orvane {

class JsonValue {
  public:
    JsonValue() = default;
    explicit JsonValue(NodeRef node) : node_(std::move(node)) {}

    // Holding.
    // A new empty object replaces the held node; the text, when given, is parsed into it. False
    // when the parse fails (the value then holds the emptied root). Bad UTF-8 byte sequences in
    // the text become U+FFFD.
    bool Create(std::string_view text = {}, bool decodeUnicode = false);
    bool CreateW(std::u16string_view text = {}, bool decodeUnicode = false);
    void Clear() { node_ = nullptr; }
    JsonNode* GetNode() const { return node_.get(); }
    void AttachNode(JsonNode* node);
    bool IsEmpty() const { return !node_; }

    // Writing.
    std::string ToJson(bool pretty = false, bool escape = true) const;
    std::u16string ToJsonW(bool pretty = false, bool escape = true) const;

  private:
    NodeRef node_;
};

}  // namespace orvane
