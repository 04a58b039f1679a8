#include "data/JsonNode.h"

#include <algorithm>
#include <cstring>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#define ORVANE_POISON_FREED_NODES 1
#else
#define ASAN_POISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#define ORVANE_POISON_FREED_NODES 0
#endif

#include "data/JsonArena.h"
#include "data/JsonNumbers.h"

namespace orvane {

// The one door to a node's fields for the tree operations of this file.
class JsonNodeAccess {
  public:
    static NodeRef Make(JsonType type) { return Construct(::operator new(sizeof(JsonNode)), type, nullptr); }
    static NodeRef Construct(void* memory, JsonType type, JsonArena* arena) {
        return NodeRef::Adopt(new (memory) JsonNode(type, arena));
    }
    static JsonNode*& Parent(JsonNode* node) { return node->parent_; }
    static NodeText& Key(JsonNode* node) { return node->key_; }
    static JsonArena* Arena(const JsonNode* node) { return node->arena_; }
    static JsonScalar& Scalar(JsonNode* node, JsonType type) { return node->MakeScalar(type); }
    static JsonScalar* ScalarOf(JsonNode* node) { return node->ScalarPart(); }
    static NodeList TakeChildren(JsonNode* node) { return node->TakeChildren(); }
    static void Orphan(JsonNode* node) { JsonNode::Orphan(node); }
    static void ReleaseChildren(NodeList children) { JsonNode::ReleaseChildren(std::move(children)); }
    static bool IsAncestorOrSelf(const JsonNode* node, const JsonNode* container) {
        return JsonNode::IsAncestorOrSelf(node, container);
    }
    static void SetType(JsonNode* node, JsonType type) { node->type_ = type; }
    static void MakeContainer(JsonNode* node, JsonType type) { node->ConstructPayload(type); }
};

using Access = JsonNodeAccess;

namespace {

const NodeList kNoChildren;

// The sanitizer build runs every freed node's destructor and poisons its memory.
constexpr bool kPoisonFreedNodes = ORVANE_POISON_FREED_NODES != 0;

}  // namespace

namespace {

std::uint64_t Load64(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

std::uint32_t Load32(const char* p) {
    std::uint32_t word;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Copies a text of any length; the short ones that keys and values mostly are go as a few
// word moves (overlapping where the length is not a multiple) instead of a library call.
void CopyText(char* to, const char* from, std::size_t n) {
    if (n > 64) {
        std::memcpy(to, from, n);
    } else if (n > 32) {
        std::memcpy(to, from, 32);
        std::memcpy(to + n - 32, from + n - 32, 32);
    } else if (n > 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
        for (std::size_t i = 0; i < n; ++i) to[i] = from[i];
    }
}

// Key equality without a library call for the short keys most members have.
bool SameKey(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    if (a.size() > 16) return a == b;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

}  // namespace

// Sixteen bytes per step in two independent multiply-xorshift lanes: keys such as asset paths
// run to 40-80 bytes, where a byte-at-a-time hash would cost more than the rest of an
// insertion. The last bytes are read as whole words that may overlap bytes already mixed.
std::uint32_t JsonKeyHash(std::string_view key) {
    constexpr std::uint64_t kMul = 0x9E3779B97F4A7C15ull;
    constexpr std::uint64_t kMul2 = 0xC2B2AE3D27D4EB4Full;
    const char* p = key.data();
    std::size_t n = key.size();
    std::uint64_t a = n * kMul, b = kMul2;
    if (n >= 8) {
        const char* end = p + n;
        for (; n > 16; p += 16, n -= 16) {
            a = (a ^ Load64(p)) * kMul;
            b = (b ^ Load64(p + 8)) * kMul2;
            a ^= a >> 29;
            b ^= b >> 31;
        }
        a = (a ^ Load64(n > 8 ? p : end - 8)) * kMul;
        b = (b ^ Load64(end - 8)) * kMul2;
    } else if (n >= 4) {
        a ^= Load32(p) | (std::uint64_t{Load32(p + n - 4)} << 32);
    } else if (n > 0) {
        a ^= static_cast<unsigned char>(p[0]) |
             (static_cast<unsigned>(static_cast<unsigned char>(p[n / 2])) << 8) |
             (static_cast<unsigned>(static_cast<unsigned char>(p[n - 1])) << 16);
    }
    std::uint64_t h = (a ^ ((b >> 32) | (b << 32))) * kMul;
    h ^= h >> 32;
    return static_cast<std::uint32_t>(h);
}

// ---- the node ----

static_assert(sizeof(JsonNode) == 64, "a node fills one cache line");

bool NodeText::StoreInline(std::string_view text) {
    if (text.size() > kInline) return false;
    // The text may stand in this one's own bytes: it is copied out before they change. An empty
    // view may have no bytes at all.
    char bytes[kInline];
    CopyText(bytes, text.data(), text.size());
    Release();
    CopyText(inline_, bytes, text.size());
    size_ = static_cast<std::uint32_t>(text.size());
    return true;
}

void NodeText::Assign(std::string_view text) {
    if (StoreInline(text)) return;
    if (text.size() > UINT32_MAX) throw std::bad_alloc();
    char* copy = new char[text.size()];
    std::memcpy(copy, text.data(), text.size());
    Release();
    data_ = copy;
    size_ = static_cast<std::uint32_t>(text.size());
    owned_ = true;
}

void NodeText::BorrowNew(std::string_view text) {
    if (text.size() <= kInline) {
        CopyText(inline_, text.data(), text.size());
    } else {
        data_ = text.data();
    }
    size_ = static_cast<std::uint32_t>(text.size());
}

void NodeText::Borrow(std::string_view text) {
    if (StoreInline(text)) return;
    Release();
    data_ = text.data();
    size_ = static_cast<std::uint32_t>(text.size());
}

JsonNode::JsonNode(JsonType type, JsonArena* arena) : type_(type), arena_(arena) {
    if (type == JsonType::Array) {
        new (&payload_.list) NodeList();
    } else if (type == JsonType::Object) {
        new (&payload_.table) MemberTable();
    } else {
        new (&payload_.scalar) Scalar();
    }
}

void JsonNode::DestroyPayload() {
    if (type_ == JsonType::Array) {
        payload_.list.~NodeList();
    } else if (type_ == JsonType::Object) {
        payload_.table.~MemberTable();
    } else {
        payload_.scalar.~Scalar();
    }
}

void JsonNode::ConstructPayload(JsonType type) {
    const bool wasContainer = IsContainer();
    const bool willBeContainer = type == JsonType::Array || type == JsonType::Object;
    if (!wasContainer && !willBeContainer) {
        type_ = type;
        return;
    }
    DestroyPayload();
    type_ = type;
    if (type == JsonType::Array) {
        new (&payload_.list) NodeList();
    } else if (type == JsonType::Object) {
        new (&payload_.table) MemberTable();
    } else {
        new (&payload_.scalar) Scalar();
    }
}

double JsonNode::DoubleValue() const {
    const Scalar* scalar = ScalarPart();
    return scalar ? scalar->number.d : 0.0;
}

std::int64_t JsonNode::Int64Value() const {
    const Scalar* scalar = ScalarPart();
    return scalar ? scalar->number.i : 0;
}

std::string_view JsonNode::StringValue() const {
    if (type_ != JsonType::String) return {};
    return payload_.scalar.text.View();
}

std::string_view JsonNode::ValueText() const {
    if (type_ == JsonType::String || IsContainer()) return {};
    return payload_.scalar.text.View();
}

const NodeList& JsonNode::Children() const {
    if (const NodeList* list = List()) return *list;
    if (const MemberTable* table = Table()) return table->Order();
    return kNoChildren;
}

JsonScalar& JsonNode::MakeScalar(JsonType type) {
    ConstructPayload(type);
    Scalar& scalar = payload_.scalar;
    scalar.number.i = 0;
    scalar.text.Clear();
    return scalar;
}

NodeList JsonNode::TakeChildren() {
    if (NodeList* list = List()) return std::exchange(*list, NodeList());
    if (MemberTable* table = Table()) return table->TakeAll();
    return {};
}

// A child leaving its container must not keep a link into a container that may be freed, nor
// a key it no longer has.
void JsonNode::Orphan(JsonNode* child) {
    child->parent_ = nullptr;
    child->key_.Clear();
}

// Lets children go in order; those that someone else still holds are orphaned first.
void JsonNode::ReleaseChildren(NodeList children) {
    for (NodeRef& child : children) {
        if (child->RefCount() > 1) Orphan(child.get());
        child = nullptr;
    }
}

// Whether `node` is `container` or one of its ancestors (storing it there would make a cycle).
bool JsonNode::IsAncestorOrSelf(const JsonNode* node, const JsonNode* container) {
    if (node == container) return true;
    if (node->Children().empty()) return false;  // a node without children is nobody's ancestor
    for (const JsonNode* n = container; n; n = n->parent_) {
        if (n == node) return true;
    }
    return false;
}

// Counts freed arena nodes and reports them to their arena in runs.
class NodeFreeBatch {
  public:
    ~NodeFreeBatch() { Flush(); }
    void Add(JsonArena* arena) {
        if (arena != arena_) {
            Flush();
            arena_ = arena;
        }
        ++count_;
    }

  private:
    void Flush() {
        if (arena_ && count_ > 0) arena_->NodesFreed(count_);
        count_ = 0;
    }
    JsonArena* arena_ = nullptr;
    std::int64_t count_ = 0;
};

void JsonNode::Free(JsonNode* node, NodeFreeBatch& arenas) {
    JsonArena* arena = node->arena_;
    node->~JsonNode();
    if (arena) {
        ASAN_POISON_MEMORY_REGION(node, sizeof(JsonNode));
        arenas.Add(arena);
    } else {
        ::operator delete(node);
    }
}

// Frees a node whose count reached 0, and with it every descendant that nobody else holds.
// Works through a list instead of recursing, so depth cannot exhaust the stack; a child that
// someone still holds is let go with its parent link and key cleared.
void JsonNode::Destroy(JsonNode* node) noexcept {
    NodeFreeBatch arenas;
    // A node of an arena that owns nothing else needs no destructor: its memory goes with the
    // arena. Most nodes of a parsed tree are such.
    const auto release = [&arenas](JsonNode* n) {
        if (!kPoisonFreedNodes && n->arena_ && n->OwnsNothing()) {
            arenas.Add(n->arena_);
        } else {
            Free(n, arenas);
        }
    };
    if (node->Children().empty()) {
        release(node);
        return;
    }
    std::vector<JsonNode*> pending{node};
    // A large tree does not fit in the cache: the nodes visited a few steps ahead are fetched
    // while the current ones are freed.
    constexpr std::size_t kAhead = 4;
    while (!pending.empty()) {
        JsonNode* current = pending.back();
        pending.pop_back();
        if (pending.size() > kAhead) __builtin_prefetch(pending[pending.size() - kAhead]);
        {
            // The list may stand in the arena of `current`: it goes before its owner does.
            NodeList children = current->TakeChildren();
            for (std::size_t i = 0; i < children.size(); ++i) {
                if (i + kAhead < children.size()) __builtin_prefetch(children[i + kAhead].get());
                JsonNode* child = children[i].release();
                if (child->refCount_.load(std::memory_order_acquire) == 1) {
                    // The container held the only reference: the child dies with it.
                    if (child->Children().empty()) {
                        release(child);
                    } else {
                        pending.push_back(child);
                    }
                } else {
                    Orphan(child);
                    NodeRelease(child);
                }
            }
        }
        release(current);
    }
}

std::int32_t NodeAddRef(const JsonNode* node) noexcept {
    return node->refCount_.fetch_add(1, std::memory_order_relaxed) + 1;
}

std::int32_t NodeRelease(const JsonNode* node) noexcept {
    std::int32_t count = node->refCount_.fetch_sub(1, std::memory_order_acq_rel) - 1;
    if (count == 0) JsonNode::Destroy(const_cast<JsonNode*>(node));
    return count;
}

// ---- node lists ----

NodeList::NodeList(const NodeList& other) {
    reserve(other.size_);
    for (const NodeRef& ref : other) new (data_ + size_++) NodeRef(ref);
}

NodeList::~NodeList() {
    clear();
    if (!Borrowed()) ::operator delete(data_);
}

void NodeList::clear() {
    for (std::uint32_t i = size_; i > 0; --i) data_[i - 1].~NodeRef();
    size_ = 0;
}

void NodeList::Grow(std::size_t count) {
    if (count > (std::size_t{1} << 30)) throw std::bad_alloc();
    auto* grown = static_cast<NodeRef*>(::operator new(count * sizeof(NodeRef)));
    // A reference is one pointer: moving the list is copying its bytes.
    if (size_ > 0) std::memcpy(static_cast<void*>(grown), data_, size_ * sizeof(NodeRef));
    if (!Borrowed()) ::operator delete(data_);
    data_ = grown;
    capacity_ = static_cast<std::uint32_t>(count);
}

void NodeList::reserve(std::size_t count) {
    if (count > Capacity()) Grow(count);
}

void NodeList::push_back(NodeRef ref) {
    if (size_ == Capacity()) Grow(size_ < 4 ? 4 : std::size_t{size_} * 2);
    new (data_ + size_) NodeRef(std::move(ref));
    ++size_;
}

void NodeList::insert(const_iterator at, NodeRef ref) {
    const std::size_t index = static_cast<std::size_t>(at - data_);
    push_back(std::move(ref));
    std::rotate(data_ + index, data_ + size_ - 1, data_ + size_);
}

void NodeList::erase(const_iterator at) {
    const std::size_t index = static_cast<std::size_t>(at - data_);
    std::move(data_ + index + 1, data_ + size_, data_ + index);
    data_[--size_].~NodeRef();
}

void NodeList::Adopt(NodeRef* first, std::size_t count, JsonArena* arena) {
    if (count == 0) return;
    if (!empty() || !arena) {
        reserve(size_ + count);
    } else {
        if (count > (std::size_t{1} << 30)) throw std::bad_alloc();
        if (!Borrowed()) ::operator delete(data_);
        data_ = static_cast<NodeRef*>(arena->Allocate(count * sizeof(NodeRef), alignof(NodeRef)));
        capacity_ = static_cast<std::uint32_t>(count) | kBorrowed;
    }
    for (std::size_t i = 0; i < count; ++i) new (data_ + size_++) NodeRef(std::move(first[i]));
}

// ---- member table ----

struct MemberTable::KeyIndex {
    struct Slot {
        std::uint32_t hash;
        std::uint32_t position;  // index into the member order plus one; 0 marks a free slot
    };

    // An index with room for `members` at a load of at most one half.
    static std::unique_ptr<KeyIndex> ForCount(std::size_t members) {
        std::size_t count = 32;
        while (count < members * 2) count *= 2;
        return std::make_unique<KeyIndex>(count);
    }
    explicit KeyIndex(std::size_t count) : mask(static_cast<std::uint32_t>(count - 1)), slots(count) {}
    bool Full(std::size_t members) const { return members * 2 > slots.size(); }
    void Insert(std::uint32_t hash, std::uint32_t position) {
        std::uint32_t s = hash & mask;
        while (slots[s].position != 0) s = (s + 1) & mask;
        slots[s] = Slot{hash, position};
    }
    // The position (plus one) of the member with `key`, or 0.
    std::uint32_t Find(const NodeList& order, std::string_view key, std::uint32_t hash) const {
        for (std::uint32_t s = hash & mask;; s = (s + 1) & mask) {
            const Slot& slot = slots[s];
            if (slot.position == 0) return 0;
            if (slot.hash == hash && SameKey(order[slot.position - 1]->key_.View(), key))
                return slot.position;
        }
    }
    // The same slots in a table twice the size; positions stay.
    void Grow() {
        KeyIndex grown(slots.size() * 2);
        for (const Slot& slot : slots) {
            if (slot.position != 0) grown.Insert(slot.hash, slot.position);
        }
        *this = std::move(grown);
    }

    std::uint32_t mask;
    std::vector<Slot> slots;
};

MemberTable::MemberTable() = default;
MemberTable::MemberTable(MemberTable&&) noexcept = default;
MemberTable& MemberTable::operator=(MemberTable&&) noexcept = default;
MemberTable::~MemberTable() = default;

void MemberTable::DropIndex() {
    index_.reset();
}

const MemberTable::KeyIndex* MemberTable::Index() const {
    if (order_.size() <= kLinearLimit) {
        index_.reset();
        return nullptr;
    }
    if (!index_) {
        index_ = KeyIndex::ForCount(order_.size());
        for (std::size_t i = 0; i < order_.size(); ++i) {
            index_->Insert(JsonKeyHash(order_[i]->key_.View()), static_cast<std::uint32_t>(i + 1));
        }
    }
    return index_.get();
}

std::ptrdiff_t MemberTable::IndexOf(std::string_view key) const {
    if (const KeyIndex* index = Index())
        return static_cast<std::ptrdiff_t>(index->Find(order_, key, JsonKeyHash(key))) - 1;
    for (std::size_t i = 0; i < order_.size(); ++i) {
        if (SameKey(order_[i]->key_.View(), key)) return static_cast<std::ptrdiff_t>(i);
    }
    return -1;
}

JsonNode* MemberTable::Find(std::string_view key) const {
    const std::size_t count = order_.size();
    if (count <= kLinearLimit) {
        // Most members of a small table differ from the key in length alone.
        if (index_) index_.reset();
        for (const NodeRef& member : order_) {
            const NodeText& text = member->key_;
            if (text.Size() == key.size() && SameKey(text.View(), key)) return member.get();
        }
        return nullptr;
    }
    std::ptrdiff_t i = IndexOf(key);
    return i < 0 ? nullptr : order_[static_cast<std::size_t>(i)].get();
}

NodeRef MemberTable::Put(NodeRef node) {
    std::ptrdiff_t i = IndexOf(node->Key());
    if (i >= 0) {
        // The new member takes the old one's place in the member order.
        NodeRef& slot = order_[static_cast<std::size_t>(i)];
        NodeRef old = std::exchange(slot, std::move(node));
        JsonNode::Orphan(old.get());
        return old;
    }
    order_.push_back(std::move(node));
    if (index_) {
        if (index_->Full(order_.size())) index_->Grow();
        index_->Insert(JsonKeyHash(order_.back()->key_.View()), static_cast<std::uint32_t>(order_.size()));
    }
    return nullptr;
}

void MemberTable::PutAll(NodeRef* first, const std::uint32_t* hashes, std::size_t count, JsonArena* arena) {
    if (!order_.empty()) {
        for (std::size_t i = 0; i < count; ++i) Put(std::move(first[i]));
        return;
    }
    // Later members with a key already seen replace the earlier one at its place; the kept ones
    // are packed to the front, then moved in at once.
    std::size_t kept = 0;
    auto keep = [&](std::size_t i, std::uint32_t found) {
        if (found != 0) {
            NodeRef old = std::exchange(first[found - 1], std::move(first[i]));
            JsonNode::Orphan(old.get());
            return false;
        }
        if (kept != i) first[kept] = std::move(first[i]);
        ++kept;
        return true;
    };
    if (count <= kLinearLimit) {
        for (std::size_t i = 0; i < count; ++i) {
            std::string_view key = first[i]->key_.View();
            std::uint32_t found = 0;
            for (std::size_t j = 0; j < kept && found == 0; ++j) {
                if (SameKey(first[j]->key_.View(), key)) found = static_cast<std::uint32_t>(j + 1);
            }
            keep(i, found);
        }
    } else {
        // The index serves only to find repeats: the first lookup builds the table's own. Keys
        // are read only where hashes are equal, so a large table is stored without touching
        // its members.
        std::unique_ptr<KeyIndex> seen = KeyIndex::ForCount(count);
        for (std::size_t i = 0; i < count; ++i) {
            const std::uint32_t hash = hashes ? hashes[i] : JsonKeyHash(first[i]->key_.View());
            std::uint32_t found = 0;
            for (std::uint32_t s = hash & seen->mask;; s = (s + 1) & seen->mask) {
                const KeyIndex::Slot& slot = seen->slots[s];
                if (slot.position == 0) break;
                if (slot.hash == hash &&
                    SameKey(first[slot.position - 1]->key_.View(), first[i]->key_.View())) {
                    found = slot.position;
                    break;
                }
            }
            if (keep(i, found)) seen->Insert(hash, static_cast<std::uint32_t>(kept));
        }
    }
    order_.Adopt(first, kept, arena);
    index_.reset();
}

NodeRef MemberTable::Remove(const JsonNode* node) {
    for (auto it = order_.begin(); it != order_.end(); ++it) {
        if (it->get() != node) continue;
        NodeRef taken = std::move(*it);
        order_.erase(it);
        index_.reset();
        JsonNode::Orphan(taken.get());
        return taken;
    }
    return nullptr;
}

NodeRef MemberTable::RemoveKey(std::string_view key) {
    JsonNode* node = Find(key);
    return node ? Remove(node) : nullptr;
}

NodeList MemberTable::TakeAll() {
    index_.reset();
    return std::exchange(order_, NodeList());
}

// ---- constructors ----

namespace {

// The text of a null or bool.
std::string_view ConstantText(JsonType type, JsonScalar::Number number) {
    if (type == JsonType::Null) return "null";
    return number.i ? "true" : "false";
}

NodeRef NewScalarNode(JsonType type, JsonScalar::Number number, std::string_view text) {
    NodeRef node = Access::Make(type);
    JsonScalar& scalar = *Access::ScalarOf(node.get());
    scalar.number = number;
    scalar.text.Assign(text);
    return node;
}

}  // namespace

NodeRef NewObjectNode() {
    return Access::Make(JsonType::Object);
}
NodeRef NewArrayNode() {
    return Access::Make(JsonType::Array);
}
NodeRef NewStringNode(std::string_view text) {
    return NewScalarNode(JsonType::String, {}, text);
}
NodeRef NewRawNode(std::string_view text) {
    return NewScalarNode(JsonType::Raw, {}, text);
}
NodeRef NewDoubleNode(double value) {
    return NewDoubleNode(value, DoubleText(value));
}
NodeRef NewInt64Node(std::int64_t value) {
    return NewInt64Node(value, Int64Text(value));
}
NodeRef NewDoubleNode(double value, std::string_view text) {
    return NewScalarNode(JsonType::Double, {.d = value}, text);
}
NodeRef NewInt64Node(std::int64_t value, std::string_view text) {
    return NewScalarNode(JsonType::Int64, {.i = value}, text);
}

NodeRef NewNullNode() {
    NodeRef node = Access::Make(JsonType::Null);
    Access::ScalarOf(node.get())->text.Borrow("null");
    return node;
}

NodeRef NewBoolNode(bool value) {
    NodeRef node = Access::Make(JsonType::Bool);
    JsonScalar& scalar = *Access::ScalarOf(node.get());
    scalar.number.i = value ? 1 : 0;
    scalar.text.Borrow(value ? "true" : "false");
    return node;
}

NodeRef NewParsedNode(JsonArena* arena, JsonType type, std::string_view key, std::string_view text,
                      JsonScalar::Number number) {
    const bool constantText = type == JsonType::Null || type == JsonType::Bool;
    const bool hasText = type != JsonType::Object && type != JsonType::Array && !constantText;
    if (!arena) {
        NodeRef node = Access::Make(type);
        Access::Key(node.get()).Assign(key);
        if (JsonScalar* scalar = Access::ScalarOf(node.get())) {
            scalar->number = number;
            if (hasText) scalar->text.Assign(text);
        }
        if (constantText) Access::ScalarOf(node.get())->text.Borrow(ConstantText(type, number));
        return node;
    }
    // Texts that do not fit in the node go to the arena beside it.
    auto place = [arena](std::string_view bytes) {
        if (bytes.size() <= NodeText::kInline) return bytes;
        char* copy = arena->AllocateText(bytes.size());
        CopyText(copy, bytes.data(), bytes.size());
        return std::string_view(copy, bytes.size());
    };
    void* memory = arena->AllocateNode(sizeof(JsonNode), alignof(JsonNode));
    NodeRef node = Access::Construct(memory, type, arena);
    if (!key.empty()) Access::Key(node.get()).BorrowNew(place(key));
    if (JsonScalar* scalar = Access::ScalarOf(node.get())) {
        scalar->number = number;
        if (constantText) {
            scalar->text.BorrowNew(ConstantText(type, number));
        } else if (hasText && !text.empty()) {
            scalar->text.BorrowNew(place(text));
        }
    }
    return node;
}

// ---- emptying ----

void FreeNodeContents(JsonNode* node) {
    if (!node) return;
    Access::ReleaseChildren(Access::TakeChildren(node));
    if (JsonScalar* scalar = Access::ScalarOf(node)) scalar->text.Clear();
}

void ClearNode(JsonNode* node) {
    if (!node) return;
    Access::ReleaseChildren(Access::TakeChildren(node));
    if (JsonScalar* scalar = Access::ScalarOf(node)) {
        scalar->number.i = 0;
        scalar->text.Clear();
    }
}

// ---- setters ----

namespace {

// Empties the node and makes it a scalar of `type` holding `number` and a copy of `text`. The
// copy is taken first: the text may live inside the contents that are released.
bool SetScalar(JsonNode* node, JsonType type, JsonScalar::Number number, std::string_view text) {
    if (!node) return false;
    NodeText copy;
    copy.Assign(text);
    FreeNodeContents(node);
    JsonScalar& scalar = Access::Scalar(node, type);
    scalar.number = number;
    scalar.text.Swap(copy);
    return true;
}

}  // namespace

bool SetNodeNull(JsonNode* node) {
    return SetScalar(node, JsonType::Null, {}, "null");
}
bool SetNodeDouble(JsonNode* node, double value) {
    return SetScalar(node, JsonType::Double, {.d = value}, DoubleText(value));
}
bool SetNodeInt64(JsonNode* node, std::int64_t value) {
    return SetScalar(node, JsonType::Int64, {.i = value}, Int64Text(value));
}
bool SetNodeBool(JsonNode* node, bool value) {
    return SetScalar(node, JsonType::Bool, {.i = value ? 1 : 0}, value ? "true" : "false");
}
bool SetNodeString(JsonNode* node, std::string_view text) {
    return SetScalar(node, JsonType::String, {}, text);
}
bool SetNodeRaw(JsonNode* node, std::string_view text) {
    return SetScalar(node, JsonType::Raw, {}, text);
}

bool SetNodeValueText(JsonNode* node, std::string_view text) {
    JsonScalar* scalar = node ? Access::ScalarOf(node) : nullptr;
    if (!scalar) return false;
    NodeText copy;
    copy.Assign(text);
    scalar->text.Swap(copy);
    return true;
}

bool MakeObject(JsonNode* node) {
    if (!node) return false;
    if (node->Type() == JsonType::Object) return true;
    FreeNodeContents(node);
    Access::MakeContainer(node, JsonType::Object);
    return true;
}

bool MakeArray(JsonNode* node) {
    if (!node) return false;
    if (node->Type() == JsonType::Array) return true;
    FreeNodeContents(node);
    Access::MakeContainer(node, JsonType::Array);
    return true;
}

// ---- children ----

namespace {

bool CanStore(const JsonNode* container, const NodeRef& child) {
    return container && child && !child->Parent() && !Access::IsAncestorOrSelf(child.get(), container);
}

}  // namespace

bool ArrayAppend(JsonNode* array, NodeRef child) {
    if (!CanStore(array, child) || !MakeArray(array)) return false;
    Access::Parent(child.get()) = array;
    NodeList& list = *array->List();
    if (list.empty()) list.reserve(4);
    list.push_back(std::move(child));
    return true;
}

bool ArrayInsert(JsonNode* array, std::size_t index, NodeRef child) {
    NodeList* list = array ? array->List() : nullptr;
    if (!list || !CanStore(array, child) || index > list->size()) return false;
    Access::Parent(child.get()) = array;
    list->insert(list->begin() + static_cast<std::ptrdiff_t>(index), std::move(child));
    return true;
}

NodeRef ArrayRemoveAt(JsonNode* array, std::size_t index) {
    NodeList* list = array ? array->List() : nullptr;
    if (!list || index >= list->size()) return nullptr;
    NodeRef taken = std::move((*list)[index]);
    list->erase(list->begin() + static_cast<std::ptrdiff_t>(index));
    Access::Orphan(taken.get());
    return taken;
}

NodeRef ArrayReplaceAt(JsonNode* array, std::size_t index, NodeRef child) {
    NodeList* list = array ? array->List() : nullptr;
    if (!list || index >= list->size() || !CanStore(array, child)) return nullptr;
    NodeRef taken = std::exchange((*list)[index], nullptr);
    Access::Orphan(taken.get());
    Access::Parent(child.get()) = array;
    (*list)[index] = std::move(child);
    return taken;
}

bool ObjectPutKeyedMember(JsonNode* object, NodeRef child) {
    if (!CanStore(object, child) || !MakeObject(object)) return false;
    Access::Parent(child.get()) = object;
    NodeRef replaced = object->Table()->Put(std::move(child));
    return true;  // the member that had the key, if any, is released here
}

bool ObjectPutMember(JsonNode* object, std::string_view key, NodeRef child) {
    if (!CanStore(object, child)) return false;
    Access::Key(child.get()).Assign(key);
    return ObjectPutKeyedMember(object, std::move(child));
}

NodeRef DetachFromParent(JsonNode* node) {
    if (!node || !node->Parent()) return nullptr;
    JsonNode* parent = node->Parent();
    if (NodeList* list = parent->List()) {
        for (std::size_t i = 0; i < list->size(); ++i) {
            if ((*list)[i].get() == node) return ArrayRemoveAt(parent, i);
        }
    } else if (MemberTable* table = parent->Table()) {
        return table->Remove(node);
    }
    Access::Orphan(node);
    return nullptr;
}

void PutParsedChildren(JsonNode* container, NodeRef* first, const std::uint32_t* hashes, std::size_t count,
                       JsonArena* arena) {
    if (!container || count == 0) return;
    JsonArena* storage = Access::Arena(container) == arena ? arena : nullptr;
    if (NodeList* list = container->List()) {
        list->Adopt(first, count, storage);
    } else if (MemberTable* table = container->Table()) {
        table->PutAll(first, count > MemberTable::kLinearLimit ? hashes : nullptr, count, storage);
    }
}

std::size_t NodeChildCount(const JsonNode* node) {
    return node ? node->Children().size() : 0;
}

}  // namespace orvane
