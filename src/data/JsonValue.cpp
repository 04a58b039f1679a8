/*
 * Implements JsonValue as a thin layer that resolves a path and hands the node to the tree
 * operations, parser, writer and merge routines. Reads go through Read, which never creates nodes.
 * Writes go through Write, which resolves the path for writing before the operation runs, so a
 * write that then fails can still have created the path. Values given to be stored are deep-copied
 * before insertion, and texts going into the tree are made valid UTF-8. Each W form narrows its
 * UTF-16 arguments, calls the UTF-8 form and widens any text result.
 */
#include "data/JsonValue.h"

#include "data/JsonMerge.h"
#include "data/JsonParser.h"
#include "data/JsonPath.h"
#include "data/JsonTreeOps.h"
#include "data/JsonWriter.h"
#include "platform/text/Encoding.h"

namespace orvane {
namespace {

// A UTF-16 argument ends at its first NUL unit; inside it is UTF-8.
std::string Narrow(std::u16string_view text) {
    // Only the part before the first NUL unit is converted; with no NUL the whole view is.
    std::size_t nul = text.find(u'\0');
    return text::Utf16ToUtf8(nul == std::u16string_view::npos ? text : text.substr(0, nul));
}

std::u16string Wide(std::string_view text) {
    return text::Utf8ToUtf16(text);
}

// Keys and strings stored in the tree are valid UTF-8.
std::string Valid(std::string_view text) {
    return text::SanitizeUtf8(text);
}

JsonValue Holding(JsonNode* node) {
    // A null node gives an empty value. Otherwise the NodeRef shares the node, so the result sees
    // later changes made through this value.
    return node ? JsonValue(NodeRef(node)) : JsonValue();
}

}  // namespace

// ---- holding ----

bool JsonValue::Create(std::string_view text, bool decodeUnicode) {
    // A fresh root replaces the held one, so other values that held the old node keep the old tree
    // and do not see this parse.
    node_ = NewObjectNode();
    // A default view has no data pointer, so an empty literal is passed in its place and the
    // parser always gets real data.
    return ParseJsonText(node_.get(), text.data() ? text : std::string_view(""), decodeUnicode) ==
           JsonParseResult::Ok;
}

bool JsonValue::CreateW(std::u16string_view text, bool decodeUnicode) {
    return Create(Narrow(text), decodeUnicode);
}

void JsonValue::AttachNode(JsonNode* node) {
    // A null node is ignored, so the value keeps what it held.
    if (node) node_ = NodeRef(node);
}

void JsonValue::Detach() {
    if (node_) DetachFromParent(node_.get());  // the parent's reference goes; ours stays
}

// ---- new nodes ----

JsonValue JsonValue::NewObject() const {
    // The New* members do not use the held node. The result belongs to no tree, and storing it
    // elsewhere stores a copy.
    return JsonValue(NewObjectNode());
}
JsonValue JsonValue::NewArray() const {
    return JsonValue(NewArrayNode());
}
JsonValue JsonValue::NewNull() const {
    return JsonValue(NewNullNode());
}
JsonValue JsonValue::NewBool(bool value) const {
    return JsonValue(NewBoolNode(value));
}
JsonValue JsonValue::NewString(std::string_view text) const {
    // Invalid UTF-8 is sanitized before it reaches the tree, just as SetString and SetMember do
    // for texts and keys.
    return JsonValue(NewStringNode(Valid(text)));
}
JsonValue JsonValue::NewStringW(std::u16string_view text) const {
    return NewString(Narrow(text));
}
JsonValue JsonValue::NewDouble(double value) const {
    return JsonValue(NewDoubleNode(value));
}
JsonValue JsonValue::NewInt64(std::int64_t value) const {
    return JsonValue(NewInt64Node(value));
}

// ---- parsing and writing ----

bool JsonValue::Parse(std::string_view text, bool decodeUnicode) {
    if (!node_) node_ = NewObjectNode();
    return ParseJsonText(node_.get(), text.data() ? text : std::string_view(""), decodeUnicode) ==
           JsonParseResult::Ok;
}

bool JsonValue::ParseW(std::u16string_view text, bool decodeUnicode) {
    return Parse(Narrow(text), decodeUnicode);
}

std::string JsonValue::ToJson(std::string_view path, bool pretty, bool escape) const {
    // A path that resolves to nothing gives an empty text, since SerializeNode writes nothing for
    // a null node.
    return SerializeToAnsi(Read(path), pretty, escape);
}

std::u16string JsonValue::ToJsonW(std::u16string_view path, bool pretty, bool escape) const {
    // The path is narrowed for lookup, and the finished UTF-8 output is converted to UTF-16 as a
    // whole.
    return SerializeToWide(Read(Narrow(path)), pretty, escape);
}

// ---- reading ----

JsonNode* JsonValue::Read(std::string_view path) const {
    return ResolvePath(node_.get(), path);
}

std::int32_t JsonValue::GetType(std::string_view path) const {
    JsonNode* node = Read(path);
    return node ? static_cast<std::int32_t>(node->Type()) : -1;  // a raw token is -1 as well
}

JsonValue JsonValue::GetParent(std::string_view path) const {
    JsonNode* node = Read(path);
    // Both a missing node and a node with no parent give an empty value.
    return Holding(node ? node->Parent() : nullptr);
}

std::int32_t JsonValue::GetCount(std::string_view path) const {
    return static_cast<std::int32_t>(NodeChildCount(Read(path)));
}

JsonValue JsonValue::GetMember(std::string_view path, std::string_view key) const {
    return Holding(ObjectGetMember(Read(path), key));
}

std::string JsonValue::GetKey(std::string_view path) const {
    JsonNode* node = Read(path);
    return node ? std::string(node->Key()) : std::string();
}

JsonValue JsonValue::GetItem(std::string_view path, std::int32_t index) const {
    return Holding(NodeGetItem(Read(path), index));
}

bool JsonValue::Exists(std::string_view path) const {
    return PathExists(node_.get(), path);
}

std::string JsonValue::GetValueText(std::string_view path) const {
    JsonNode* node = Read(path);
    return node ? std::string(node->ValueText()) : std::string();
}

std::string JsonValue::GetString(std::string_view path) const {
    JsonNode* node = Read(path);
    return node ? std::string(node->StringValue()) : std::string();
}

bool JsonValue::GetBool(std::string_view path) const {
    // The typed reads treat a missing node like a wrong type: false or 0.
    return NodeIsTrue(Read(path));
}
double JsonValue::GetDouble(std::string_view path) const {
    return NodeAsDouble(Read(path));
}
std::int64_t JsonValue::GetInt64(std::string_view path) const {
    return NodeAsInt64(Read(path));
}

std::int32_t JsonValue::GetKeys(std::string_view path, std::vector<std::string>& keys) const {
    JsonNode* node = Read(path);
    // An object is recognized by its member table. An empty object passes this test and so empties
    // `keys`, while an array or scalar leaves it untouched.
    if (!node || !node->Table()) return 0;
    // Keys are gathered locally and moved in only when complete, so `keys` is never left
    // half-filled.
    std::vector<std::string> found;
    for (const NodeRef& member : node->Children()) found.emplace_back(member->Key());
    keys = std::move(found);
    return static_cast<std::int32_t>(keys.size());
}

std::int32_t JsonValue::GetChildren(std::string_view path, std::vector<JsonValue>& children) const {
    JsonNode* node = Read(path);
    // Unlike GetKeys, an empty container leaves the output untouched, and arrays qualify as well
    // as objects.
    if (!node || node->Children().empty()) return 0;
    std::vector<JsonValue> found;
    // Each child becomes a JsonValue sharing that child, so changes made through it reach this
    // tree.
    for (const NodeRef& child : node->Children()) found.emplace_back(child);
    children = std::move(found);
    return static_cast<std::int32_t>(children.size());
}

// ---- writing ----

JsonNode* JsonValue::Write(std::string_view path) {
    return ResolvePathForWrite(node_.get(), path);
}

JsonValue JsonValue::GetOrCreate(std::string_view path) {
    // The returned value shares the node at the end of the path, whether that node was found or
    // just created.
    return Holding(Write(path));
}

bool JsonValue::SetString(std::string_view path, std::string_view text) {
    // When the path cannot be resolved, the setter receives a null node and its answer is returned
    // as is.
    return SetNodeString(Write(path), Valid(text));
}
bool JsonValue::SetNull(std::string_view path) {
    return SetNodeNull(Write(path));
}
bool JsonValue::SetBool(std::string_view path, bool value) {
    return SetNodeBool(Write(path), value);
}
bool JsonValue::SetDouble(std::string_view path, double value) {
    return SetNodeDouble(Write(path), value);
}
bool JsonValue::SetInt64(std::string_view path, std::int64_t value) {
    return SetNodeInt64(Write(path), value);
}
void JsonValue::ClearAt(std::string_view path) {
    ClearNode(Write(path));
}

bool JsonValue::RemoveKey(std::string_view path, std::string_view key) {
    JsonNode* node = Write(path);
    // A null the path has just created becomes the empty object the key was looked for in.
    if (node && node->Type() == JsonType::Null) MakeObject(node);
    return ObjectRemoveMember(node, key);
}

bool JsonValue::RemoveAt(std::string_view path, std::int32_t index) {
    // Unlike RemoveKey, no conversion happens here; the negative-index check is in
    // ArrayRemoveElement.
    return ArrayRemoveElement(Write(path), index);
}

bool JsonValue::SetMember(std::string_view path, std::string_view key, const JsonValue& value) {
    JsonNode* node = Write(path);
    // The depth check runs before anything is copied, so a refused value costs no clone.
    if (!node || !value.node_ || !FitsDepth(node, value.node_.get(), true)) return false;
    // The clone is complete before ObjectPutMember runs, so storing a value into its own subtree
    // inserts a copy instead of linking the tree into itself. Later changes to `value` do not
    // reach the stored member.
    return ObjectPutMember(node, Valid(key), CloneNode(value.node_.get()));
}

bool JsonValue::Append(std::string_view path, const JsonValue& value) {
    JsonNode* node = Write(path);
    if (!node || !value.node_ || !FitsDepth(node, value.node_.get(), true)) return false;
    // As in SetMember, a clone is stored, while the depth check uses the original node.
    return ArrayAppend(node, CloneNode(value.node_.get()));
}

bool JsonValue::Insert(std::string_view path, std::int32_t index, const JsonValue& value) {
    JsonNode* node = Write(path);
    // The conditions run in order: the target is converted to an array before the index is tested.
    if (!node || !value.node_ || !FitsDepth(node, value.node_.get(), true) || !MakeArray(node) || index < 0)
        return false;
    return ArrayInsert(node, static_cast<std::size_t>(index), CloneNode(value.node_.get()));
}

bool JsonValue::SetItem(std::string_view path, std::int32_t index, const JsonValue& value) {
    std::int64_t padding = kMaxPathPadding;  // for the path and the item together
    // Passing the same variable first to path resolution and then to ArraySetItem is how the path
    // and the item share one padding budget.
    JsonNode* node = ResolvePathForWrite(node_.get(), path, padding);
    if (!node || !value.node_ || !FitsDepth(node, value.node_.get(), true)) return false;
    // For example, with a 1-element target and index 3, ArraySetItem appends 2 nulls and then the
    // clone, if 2 nulls fit in the padding.
    return ArraySetItem(node, index, CloneNode(value.node_.get()), padding);
}

JsonValue JsonValue::Clone(std::string_view path) {
    // Write rather than Read, so cloning a missing path first creates it and then copies what was
    // created.
    JsonNode* node = Write(path);
    return node ? JsonValue(CloneNode(node)) : JsonValue();
}

// ---- key sort, merge and append ----

bool JsonValue::SortKeys(std::string_view path, bool descending) {
    // Read, not Write, so sorting never creates a missing path. The descending flag is passed
    // negated.
    return SortObjectKeys(Read(path), !descending);
}

bool JsonValue::MergeJson(std::string_view path, std::string_view text, bool decodeUnicode, bool addMissing) {
    // Unlike SortKeys, the target path is created before the text is merged into it.
    return MergeJsonText(Write(path), text, decodeUnicode, addMissing);
}

bool JsonValue::MergeObject(std::string_view path, const JsonValue& other) {
    return CopyMembers(Write(path), other.GetNode());
}

bool JsonValue::AppendArray(std::string_view path, const JsonValue& other) {
    return AppendClones(Write(path), other.GetNode());
}

// ---- UTF-16 forms ----

std::int32_t JsonValue::GetTypeW(std::u16string_view path) const {
    return GetType(Narrow(path));
}
JsonValue JsonValue::GetParentW(std::u16string_view path) const {
    return GetParent(Narrow(path));
}
std::int32_t JsonValue::GetCountW(std::u16string_view path) const {
    return GetCount(Narrow(path));
}
JsonValue JsonValue::GetMemberW(std::u16string_view path, std::u16string_view key) const {
    return GetMember(Narrow(path), Narrow(key));
}
std::u16string JsonValue::GetKeyW(std::u16string_view path) const {
    return Wide(GetKey(Narrow(path)));
}
JsonValue JsonValue::GetItemW(std::u16string_view path, std::int32_t index) const {
    return GetItem(Narrow(path), index);
}
bool JsonValue::ExistsW(std::u16string_view path) const {
    return Exists(Narrow(path));
}
std::u16string JsonValue::GetValueTextW(std::u16string_view path) const {
    return Wide(GetValueText(Narrow(path)));
}
std::u16string JsonValue::GetStringW(std::u16string_view path) const {
    return Wide(GetString(Narrow(path)));
}
bool JsonValue::GetBoolW(std::u16string_view path) const {
    return GetBool(Narrow(path));
}
double JsonValue::GetDoubleW(std::u16string_view path) const {
    return GetDouble(Narrow(path));
}
std::int64_t JsonValue::GetInt64W(std::u16string_view path) const {
    return GetInt64(Narrow(path));
}

std::int32_t JsonValue::GetKeysW(std::u16string_view path, std::vector<std::u16string>& keys) const {
    std::vector<std::string> narrow;
    std::int32_t count = GetKeys(Narrow(path), narrow);
    // GetKeys has already filled `narrow`. The path is resolved again to apply the same rule:
    // `keys` is replaced for any object, even an empty one, and left as it was otherwise.
    JsonNode* node = Read(Narrow(path));
    if (node && node->Table()) {
        keys.clear();
        for (const std::string& key : narrow) keys.push_back(Wide(key));
    }
    return count;
}

std::int32_t JsonValue::GetChildrenW(std::u16string_view path, std::vector<JsonValue>& children) const {
    return GetChildren(Narrow(path), children);
}

JsonValue JsonValue::GetOrCreateW(std::u16string_view path) {
    return GetOrCreate(Narrow(path));
}
bool JsonValue::SetStringW(std::u16string_view path, std::u16string_view text) {
    // Both the path and the text are cut at their first NUL unit.
    return SetString(Narrow(path), Narrow(text));
}
bool JsonValue::SetNullW(std::u16string_view path) {
    return SetNull(Narrow(path));
}
bool JsonValue::SetBoolW(std::u16string_view path, bool value) {
    return SetBool(Narrow(path), value);
}
bool JsonValue::SetDoubleW(std::u16string_view path, double value) {
    return SetDouble(Narrow(path), value);
}
bool JsonValue::SetInt64W(std::u16string_view path, std::int64_t value) {
    return SetInt64(Narrow(path), value);
}
void JsonValue::ClearAtW(std::u16string_view path) {
    ClearAt(Narrow(path));
}
bool JsonValue::RemoveKeyW(std::u16string_view path, std::u16string_view key) {
    // The key is narrowed too, so it ends at its first NUL unit.
    return RemoveKey(Narrow(path), Narrow(key));
}
bool JsonValue::RemoveAtW(std::u16string_view path, std::int32_t index) {
    return RemoveAt(Narrow(path), index);
}
bool JsonValue::SetMemberW(std::u16string_view path, std::u16string_view key, const JsonValue& value) {
    return SetMember(Narrow(path), Narrow(key), value);
}
bool JsonValue::AppendW(std::u16string_view path, const JsonValue& value) {
    return Append(Narrow(path), value);
}
bool JsonValue::InsertW(std::u16string_view path, std::int32_t index, const JsonValue& value) {
    return Insert(Narrow(path), index, value);
}
bool JsonValue::SetItemW(std::u16string_view path, std::int32_t index, const JsonValue& value) {
    return SetItem(Narrow(path), index, value);
}
JsonValue JsonValue::CloneW(std::u16string_view path) {
    return Clone(Narrow(path));
}
bool JsonValue::SortKeysW(std::u16string_view path, bool descending) {
    return SortKeys(Narrow(path), descending);
}
bool JsonValue::MergeJsonW(std::u16string_view path, std::u16string_view text, bool decodeUnicode,
                           bool addMissing) {
    // The merged text is narrowed too, so a UTF-16 text ends at its first NUL unit.
    return MergeJson(Narrow(path), Narrow(text), decodeUnicode, addMissing);
}

}  // namespace orvane
