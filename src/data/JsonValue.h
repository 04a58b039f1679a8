// A handle on one node of a JSON tree, or on nothing (an empty value).
//
// Copies share the node: a change made through one is seen through every value on the same
// tree, and so are the values that GetMember, GetItem, GetChildren, GetOrCreate and GetParent
// give. Clone and the operations that store a given value (SetMember, Append, Insert, SetItem,
// MergeObject, AppendArray) store deep copies; copies keep number literals (1.50 stays 1.50).
//
// Paths (see JsonPath.h) address a node at or below the held one; "" is the held node. Read
// operations never change the tree; write operations create a missing path with nulls and
// convert nodes in the way. Texts are UTF-8; the W forms take and give UTF-16 (an argument is
// read up to its first NUL). Failures are results: "", 0, false, -1 (GetType) or an empty value.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/JsonNode.h"

namespace orvane {

class JsonValue {
  public:
    JsonValue() = default;
    explicit JsonValue(NodeRef node) : node_(std::move(node)) {}

    // ---- holding ----
    // A new empty object replaces the held node; a given text is parsed into it. False when the
    // parse fails (the value then holds the emptied root). Bad UTF-8 bytes become U+FFFD.
    bool Create(std::string_view text = {}, bool decodeUnicode = false);
    bool CreateW(std::u16string_view text = {}, bool decodeUnicode = false);
    void Clear() { node_ = nullptr; }
    JsonNode* GetNode() const { return node_.get(); }
    void AttachNode(JsonNode* node);
    // Takes the held node out of its parent; the value keeps holding it.
    void Detach();

    // ---- new nodes (belonging to no tree) ----
    JsonValue NewObject() const;
    JsonValue NewArray() const;
    JsonValue NewNull() const;
    JsonValue NewBool(bool value) const;
    JsonValue NewString(std::string_view text) const;
    JsonValue NewStringW(std::u16string_view text) const;
    JsonValue NewDouble(double value) const;
    JsonValue NewInt64(std::int64_t value) const;

    // ---- parsing and writing ----
    // Parses into the held node (a new object when empty), so every value sharing it sees the
    // new contents; a failed parse leaves it emptied. Callers that must not lose a shared tree
    // parse into a fresh value and swap it in on success.
    bool Parse(std::string_view text, bool decodeUnicode = false);
    bool ParseW(std::u16string_view text, bool decodeUnicode = false);
    std::string ToJson(std::string_view path = {}, bool pretty = false, bool escape = true) const;
    std::u16string ToJsonW(std::u16string_view path = {}, bool pretty = false, bool escape = true) const;

    // ---- reading ----
    // The JsonType code; -1 for nothing found and for a raw token.
    std::int32_t GetType(std::string_view path = {}) const;
    std::int32_t GetTypeW(std::u16string_view path = {}) const;
    JsonValue GetParent(std::string_view path = {}) const;
    JsonValue GetParentW(std::u16string_view path = {}) const;
    std::int32_t GetCount(std::string_view path = {}) const;
    std::int32_t GetCountW(std::u16string_view path = {}) const;
    JsonValue GetMember(std::string_view path, std::string_view key) const;
    JsonValue GetMemberW(std::u16string_view path, std::u16string_view key) const;
    std::string GetKey(std::string_view path = {}) const;
    std::u16string GetKeyW(std::u16string_view path = {}) const;
    JsonValue GetItem(std::string_view path, std::int32_t index) const;
    JsonValue GetItemW(std::u16string_view path, std::int32_t index) const;
    bool Exists(std::string_view path) const;
    bool ExistsW(std::u16string_view path) const;
    std::string GetValueText(std::string_view path = {}) const;
    std::u16string GetValueTextW(std::u16string_view path = {}) const;
    std::string GetString(std::string_view path = {}) const;
    std::u16string GetStringW(std::u16string_view path = {}) const;
    bool GetBool(std::string_view path = {}) const;
    bool GetBoolW(std::u16string_view path = {}) const;
    double GetDouble(std::string_view path = {}) const;
    double GetDoubleW(std::u16string_view path = {}) const;
    // A Double truncated toward zero; beyond the int64 range it saturates, not a number gives 0.
    std::int64_t GetInt64(std::string_view path = {}) const;
    std::int64_t GetInt64W(std::u16string_view path = {}) const;
    // An object's keys replace `keys` (answers the count); otherwise 0 and `keys` unchanged.
    std::int32_t GetKeys(std::string_view path, std::vector<std::string>& keys) const;
    std::int32_t GetKeysW(std::u16string_view path, std::vector<std::u16string>& keys) const;
    // A non-empty object's or array's children replace `children`; otherwise 0, unchanged.
    std::int32_t GetChildren(std::string_view path, std::vector<JsonValue>& children) const;
    std::int32_t GetChildrenW(std::u16string_view path, std::vector<JsonValue>& children) const;

    // ---- writing ----
    JsonValue GetOrCreate(std::string_view path);
    JsonValue GetOrCreateW(std::u16string_view path);
    bool SetString(std::string_view path, std::string_view text);
    bool SetStringW(std::u16string_view path, std::u16string_view text);
    bool SetNull(std::string_view path = {});
    bool SetNullW(std::u16string_view path = {});
    bool SetBool(std::string_view path, bool value);
    bool SetBoolW(std::u16string_view path, bool value);
    bool SetDouble(std::string_view path, double value);
    bool SetDoubleW(std::u16string_view path, double value);
    bool SetInt64(std::string_view path, std::int64_t value);
    bool SetInt64W(std::u16string_view path, std::int64_t value);
    void ClearAt(std::string_view path = {});
    void ClearAtW(std::u16string_view path = {});
    bool RemoveKey(std::string_view path, std::string_view key);
    bool RemoveKeyW(std::u16string_view path, std::u16string_view key);
    bool RemoveAt(std::string_view path, std::int32_t index);
    bool RemoveAtW(std::u16string_view path, std::int32_t index);
    bool SetMember(std::string_view path, std::string_view key, const JsonValue& value);
    bool SetMemberW(std::u16string_view path, std::u16string_view key, const JsonValue& value);
    bool Append(std::string_view path, const JsonValue& value);
    bool AppendW(std::u16string_view path, const JsonValue& value);
    // At 0..count (count appends).
    bool Insert(std::string_view path, std::int32_t index, const JsonValue& value);
    bool InsertW(std::u16string_view path, std::int32_t index, const JsonValue& value);
    // Replaces element `index`, or pads with nulls up to it (at most kMaxPathPadding).
    bool SetItem(std::string_view path, std::int32_t index, const JsonValue& value);
    bool SetItemW(std::u16string_view path, std::int32_t index, const JsonValue& value);
    // A deep copy of the node at the path (which is created when missing).
    JsonValue Clone(std::string_view path = {});
    JsonValue CloneW(std::u16string_view path = {});

    // ---- key sort, merge and append ----
    bool SortKeys(std::string_view path = {}, bool descending = false);
    bool SortKeysW(std::u16string_view path = {}, bool descending = false);
    // Merges the objects of a JSON text into the node member by member; other values replace.
    // With `addMissing` false only keys that exist are updated.
    bool MergeJson(std::string_view path, std::string_view text, bool decodeUnicode = false,
                   bool addMissing = false);
    bool MergeJsonW(std::u16string_view path, std::u16string_view text, bool decodeUnicode = false,
                    bool addMissing = false);
    // Copies of the members of `other`'s object / elements of its array.
    bool MergeObject(std::string_view path, const JsonValue& other);
    bool AppendArray(std::string_view path, const JsonValue& other);

  private:
    JsonNode* Read(std::string_view path) const;
    JsonNode* Write(std::string_view path);

    NodeRef node_;
};

}  // namespace orvane
