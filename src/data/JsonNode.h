// The JSON value tree: reference-counted nodes of eight kinds, the ordered member table of
// objects and the element list of arrays.
//
// Ownership: a container holds one counted reference to each child; a `NodeRef` (and so a
// `JsonValue`) holds one more. Parent links never count. A child that leaves its container in
// any way (removed, replaced, or its container emptied or freed) loses its parent link and its
// key at that moment, so a child that someone still holds never points into freed memory.
// Freeing a tree is iterative and linear in its size.
//
// Text inside the tree is UTF-8. A tree is used by one thread at a time; only the reference
// counts change atomically.
#pragma once

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvane {

enum class JsonType : std::int32_t {
    Raw = -1,  // an unquoted token that is no null, bool or number; written as it stood
    Null = 0,
    Double = 1,
    Int64 = 2,
    Bool = 3,
    String = 4,
    Array = 5,
    Object = 6,
};

class JsonNode;

// Atomic increment; answers the new count.
std::int32_t NodeAddRef(const JsonNode* node) noexcept;
// Atomic decrement; at 0 the node and everything only it holds are freed. Answers the new count.
std::int32_t NodeRelease(const JsonNode* node) noexcept;

// One counted reference to a node (none when empty).
class NodeRef {
  public:
    NodeRef() = default;
    NodeRef(std::nullptr_t) {}
    // Adds a reference to `node`.
    explicit NodeRef(JsonNode* node) : node_(node) {
        if (node_) NodeAddRef(node_);
    }
    // Takes over a reference the caller owns (a new node's first reference).
    static NodeRef Adopt(JsonNode* node) {
        NodeRef ref;
        ref.node_ = node;
        return ref;
    }
    NodeRef(const NodeRef& other) : NodeRef(other.node_) {}
    NodeRef(NodeRef&& other) noexcept : node_(std::exchange(other.node_, nullptr)) {}
    NodeRef& operator=(NodeRef other) noexcept {
        std::swap(node_, other.node_);
        return *this;
    }
    ~NodeRef() {
        if (node_) NodeRelease(node_);
    }

    JsonNode* get() const { return node_; }
    JsonNode* operator->() const { return node_; }
    JsonNode& operator*() const { return *node_; }
    explicit operator bool() const { return node_ != nullptr; }
    // Gives up the reference without releasing it.
    JsonNode* release() { return std::exchange(node_, nullptr); }

  private:
    JsonNode* node_ = nullptr;
};

class JsonArena;
class NodeFreeBatch;

// The elements of an array in index order, or the members of an object in member order: a
// vector of references. A list filled by the reader may stand in the parse's arena (exactly as
// long as it needs); it moves to the heap when it grows.
class NodeList {
  public:
    using iterator = NodeRef*;
    using const_iterator = const NodeRef*;

    NodeList() = default;
    NodeList(const NodeList& other);  // the same nodes, one more reference each
    NodeList(NodeList&& other) noexcept { Swap(other); }
    NodeList& operator=(NodeList other) noexcept {
        Swap(other);
        return *this;
    }
    ~NodeList();

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    NodeRef* begin() { return data_; }
    NodeRef* end() { return data_ + size_; }
    const NodeRef* begin() const { return data_; }
    const NodeRef* end() const { return data_ + size_; }
    NodeRef& operator[](std::size_t i) { return data_[i]; }
    const NodeRef& operator[](std::size_t i) const { return data_[i]; }
    NodeRef& back() { return data_[size_ - 1]; }
    // Whether freeing the list would let go of nothing: no references, no heap storage.
    bool OwnsNothing() const { return size_ == 0 && (!data_ || Borrowed()); }

    void reserve(std::size_t count);
    void push_back(NodeRef ref);
    void insert(const_iterator at, NodeRef ref);
    void erase(const_iterator at);
    void clear();
    void Swap(NodeList& other) noexcept {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
        std::swap(capacity_, other.capacity_);
    }
    // Moves `count` references into an empty list whose storage is taken from `arena` (the
    // heap when none); the arena must live as long as the list's owner.
    void Adopt(NodeRef* first, std::size_t count, JsonArena* arena);

  private:
    void Grow(std::size_t count);

    static constexpr std::uint32_t kBorrowed = 0x80000000u;  // in `capacity_`: the storage is an arena's
    bool Borrowed() const { return (capacity_ & kBorrowed) != 0; }
    std::uint32_t Capacity() const { return capacity_ & ~kBorrowed; }

    NodeRef* data_ = nullptr;
    std::uint32_t size_ = 0;
    std::uint32_t capacity_ = 0;
};

// The members of an object: the member order plus a key index for lookups. Keys are kept on
// the member nodes. Small tables are searched linearly; larger ones through an open-addressing
// hash index, so a lookup is one hash and, on equal hashes only, a key comparison. The reader
// leaves a large table without its index, which the first lookup builds.
class MemberTable {
  public:
    MemberTable();
    MemberTable(MemberTable&&) noexcept;
    MemberTable& operator=(MemberTable&&) noexcept;
    ~MemberTable();

    std::size_t Count() const { return order_.size(); }
    // Whether freeing the table would let go of nothing: no members, no heap storage or index.
    bool OwnsNothing() const { return order_.OwnsNothing() && !index_; }
    const NodeList& Order() const { return order_; }
    JsonNode* Find(std::string_view key) const;
    // Stores `node` under its key. A member that had the key is replaced at its place in the
    // member order and handed back (the caller lets it go); otherwise the node is appended.
    NodeRef Put(NodeRef node);
    // Stores keyed nodes in order as Put would, one after the other; the nodes are moved from.
    // `hashes` holds each node's JsonKeyHash when `count` passes kLinearLimit (else none).
    void PutAll(NodeRef* first, const std::uint32_t* hashes, std::size_t count, JsonArena* arena);
    // Tables up to this many members are searched linearly: a version json's objects have up to
    // about fifteen, and comparing their key lengths first costs less than building an index.
    static constexpr std::size_t kLinearLimit = 16;
    // Takes the member out (by identity / by key) and hands back the table's reference.
    NodeRef Remove(const JsonNode* node);
    NodeRef RemoveKey(std::string_view key);
    // Hands back every member in order and leaves the table empty.
    NodeList TakeAll();
    // Reorders the members; lookups are unchanged.
    template <typename Less>
    void Sort(Less less);

  private:
    struct KeyIndex;  // open addressing over (hash, position) slots

    std::ptrdiff_t IndexOf(std::string_view key) const;
    const KeyIndex* Index() const;
    void DropIndex();

    NodeList order_;
    mutable std::unique_ptr<KeyIndex> index_;  // none while the table is small or not yet searched
};

// A text held by a node: its own heap copy, a constant, or bytes in the node's parse arena; a
// text of up to eight bytes stands in the node itself. Arena bytes stay valid while the node
// lives (the node keeps its arena), so a text is never handed from one node to another; it is
// copied.
class NodeText {
  public:
    NodeText() = default;
    NodeText(const NodeText&) = delete;
    NodeText& operator=(const NodeText&) = delete;
    ~NodeText() { Release(); }

    std::string_view View() const { return {size_ <= kInline ? inline_ : data_, size_}; }
    bool Empty() const { return size_ == 0; }
    std::size_t Size() const { return size_; }
    // Whether the text is a heap copy of its own.
    bool Owned() const { return owned_; }
    // A copy of the text (texts of 4 GiB and more are refused with std::bad_alloc).
    void Assign(std::string_view text);
    // Text that outlives the node: a literal, or bytes of the node's arena.
    void Borrow(std::string_view text);
    // Borrow for a text that holds nothing yet (a node just made by the reader).
    void BorrowNew(std::string_view text);
    void Clear() {
        Release();
        size_ = 0;
    }
    void Swap(NodeText& other) noexcept {
        std::swap(inline_, other.inline_);
        std::swap(size_, other.size_);
        std::swap(owned_, other.owned_);
    }

    // Texts up to this size stand in the node.
    static constexpr std::uint32_t kInline = 8;

  private:
    void Release() {
        if (owned_) delete[] data_;
        owned_ = false;
    }
    bool StoreInline(std::string_view text);
    union {
        const char* data_;
        char inline_[kInline] = {};
    };
    std::uint32_t size_ = 0;
    bool owned_ = false;
};

// What a scalar node holds: its value and its text.
struct JsonScalar {
    union Number {
        double d;
        std::int64_t i;
    };
    Number number{};  // all bits zero
    NodeText text;    // a string's text, or the value text of the other scalars
};

class JsonNode {
  public:
    JsonNode(const JsonNode&) = delete;
    JsonNode& operator=(const JsonNode&) = delete;

    JsonType Type() const { return type_; }
    // The array or object that holds this node, or none.
    JsonNode* Parent() const { return parent_; }
    // The member key while this node is an object member, else "".
    std::string_view Key() const { return key_.View(); }
    std::int32_t RefCount() const { return refCount_.load(std::memory_order_relaxed); }

    double DoubleValue() const;
    std::int64_t Int64Value() const;
    bool BoolValue() const { return Int64Value() != 0; }
    // The text of a string node ("" for other kinds).
    std::string_view StringValue() const;
    // The text a null, bool, number or raw token is written as: the literal that was read, or
    // the text made from the value; "" for strings and containers, and for scalars emptied by
    // `ClearNode`.
    std::string_view ValueText() const;

    // The container of an array / object node, or none for other kinds.
    NodeList* List() { return type_ == JsonType::Array ? &payload_.list : nullptr; }
    const NodeList* List() const { return type_ == JsonType::Array ? &payload_.list : nullptr; }
    MemberTable* Table() { return type_ == JsonType::Object ? &payload_.table : nullptr; }
    const MemberTable* Table() const { return type_ == JsonType::Object ? &payload_.table : nullptr; }
    // Elements or members in order; empty for scalars.
    const NodeList& Children() const;

  private:
    using Scalar = JsonScalar;

    JsonNode(JsonType type, JsonArena* arena);
    ~JsonNode() { DestroyPayload(); }

    bool IsContainer() const { return type_ == JsonType::Array || type_ == JsonType::Object; }
    // Whether the node holds nothing that its destructor would let go.
    bool OwnsNothing() const {
        if (key_.Owned()) return false;
        if (type_ == JsonType::Array) return payload_.list.OwnsNothing();
        if (type_ == JsonType::Object) return payload_.table.OwnsNothing();
        return !payload_.scalar.text.Owned();
    }
    Scalar* ScalarPart() { return IsContainer() ? nullptr : &payload_.scalar; }
    const Scalar* ScalarPart() const { return IsContainer() ? nullptr : &payload_.scalar; }
    // Makes the payload of `type` in place of the one of the current kind.
    void ConstructPayload(JsonType type);
    void DestroyPayload();

    Scalar& MakeScalar(JsonType type);
    NodeList TakeChildren();
    static void Free(JsonNode* node, NodeFreeBatch& freed);
    static void Destroy(JsonNode* node) noexcept;
    static void Orphan(JsonNode* child);
    static void ReleaseChildren(NodeList children);
    static bool IsAncestorOrSelf(const JsonNode* node, const JsonNode* container);

    friend void SetParsedParent(JsonNode* node, JsonNode* container);
    friend std::int32_t NodeAddRef(const JsonNode*) noexcept;
    friend std::int32_t NodeRelease(const JsonNode*) noexcept;
    friend class MemberTable;
    friend class JsonNodeAccess;

    mutable std::atomic<std::int32_t> refCount_{1};
    JsonType type_;
    JsonNode* parent_ = nullptr;
    JsonArena* arena_;  // the parse arena the node lives in, or none for a heap node
    NodeText key_;
    // Which member stands is told by `type_`: a scalar for every kind but the two containers.
    union Payload {
        Payload() {}
        ~Payload() {}
        Scalar scalar;
        NodeList list;
        MemberTable table;
    } payload_;
};

// Constructors: a new node with one reference (held by the answer), no parent and no key.
NodeRef NewObjectNode();
NodeRef NewArrayNode();
NodeRef NewStringNode(std::string_view text);
NodeRef NewNullNode();
NodeRef NewDoubleNode(double value);  // value text made by DoubleText
NodeRef NewInt64Node(std::int64_t value);
// A number with the literal text it was read from, kept for writing.
NodeRef NewDoubleNode(double value, std::string_view text);
NodeRef NewInt64Node(std::int64_t value, std::string_view text);
NodeRef NewBoolNode(bool value);
NodeRef NewRawNode(std::string_view text);

// Setters: each releases the node's old contents (children included) and keeps its place, key
// and parent. False only for no node. SetNodeValueText replaces only the value text of a scalar.
bool SetNodeNull(JsonNode* node);
bool SetNodeDouble(JsonNode* node, double value);
bool SetNodeInt64(JsonNode* node, std::int64_t value);
bool SetNodeBool(JsonNode* node, bool value);
bool SetNodeString(JsonNode* node, std::string_view text);
bool SetNodeRaw(JsonNode* node, std::string_view text);
bool SetNodeValueText(JsonNode* node, std::string_view text);
// Turn a node of another kind into an empty object / array; one of the kind stays unchanged.
bool MakeObject(JsonNode* node);
bool MakeArray(JsonNode* node);

// Releases what the node owns and keeps its kind; containers become empty, a string "", a
// number 0, a bool false, and the value text is dropped.
void ClearNode(JsonNode* node);
// Releases what the node owns (children, string, value text), keeping its kind; the node is
// then an empty shell that a setter fills.
void FreeNodeContents(JsonNode* node);

// Appends `child` (turning a node of another kind into an empty array first). False when a node
// is missing or the child already has a parent.
bool ArrayAppend(JsonNode* array, NodeRef child);
// Inserts at 0..count (count appends); the node must already be an array.
bool ArrayInsert(JsonNode* array, std::size_t index, NodeRef child);
// Takes element `index` out of an array; none when out of range.
NodeRef ArrayRemoveAt(JsonNode* array, std::size_t index);
// Puts `child` at `index` of an array and hands back the element it replaced.
NodeRef ArrayReplaceAt(JsonNode* array, std::size_t index, NodeRef child);
// Stores `child` under `key` (turning a node of another kind into an empty object first); a
// member that had the key is replaced at its position and released.
bool ObjectPutMember(JsonNode* object, std::string_view key, NodeRef child);
// The same for a node that already carries its key (one made by NewParsedNode).
bool ObjectPutKeyedMember(JsonNode* object, NodeRef child);
// Takes the node out of its parent and hands back the reference the parent held (none when it
// has no parent). The node loses its key.
NodeRef DetachFromParent(JsonNode* node);

// For the reader: a node made in `arena` (on the heap when none) with its key and text copied
// there. Null and bool nodes take their constant text.
NodeRef NewParsedNode(JsonArena* arena, JsonType type, std::string_view key, std::string_view text,
                      JsonScalar::Number number = {});

// The hash of a member key that member tables index by.
std::uint32_t JsonKeyHash(std::string_view key);

// For the reader: stores the new children collected for an array or object, in order, as one
// ArrayAppend or ObjectPutKeyedMember each would; the nodes are moved from, and each already
// names `container` as its parent (SetParsedParent). For an object of more than
// MemberTable::kLinearLimit members `hashes` holds each key's JsonKeyHash. A container made in
// `arena` keeps its list there.
void PutParsedChildren(JsonNode* container, NodeRef* first, const std::uint32_t* hashes, std::size_t count,
                       JsonArena* arena);
// For the reader: links a new node to the container it is about to join, while the node is at
// hand, so that storing many children later touches none of them.
inline void SetParsedParent(JsonNode* node, JsonNode* container) {
    node->parent_ = container;
}

// Number of members or elements; 0 for other kinds.
std::size_t NodeChildCount(const JsonNode* node);

}  // namespace orvane

namespace orvane {

template <typename Less>
void MemberTable::Sort(Less less) {
    // The member order is rebuilt from a sorted copy; keys and lookups stay as they were.
    std::sort(order_.begin(), order_.end(),
              [&](const NodeRef& a, const NodeRef& b) { return less(a->Key(), b->Key()); });
    DropIndex();
}

}  // namespace orvane
