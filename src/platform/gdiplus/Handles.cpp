/*
 * Keeps every registered object in one global slot table guarded by a mutex. Handles are 64-bit
 * values that pack the kind into the top byte, a 24-bit generation into bits 32 to 55, and the
 * slot index plus one into the low 32 bits. Register reuses freed slots and bumps their
 * generation, so SlotOf rejects stale copies of a handle whose slot now holds another object.
 * Lookup and Unregister both resolve handles through SlotOf while holding the lock.
 */
#include "platform/gdiplus/Handles.h"

#include <mutex>
#include <vector>

namespace orvane::gdiplus {
namespace {

// A slot is free when object is null. Its generation outlives reuse, which is what tells old
// handles from new ones.
struct Slot {
    std::uint32_t generation = 0;
    Kind kind = Kind::kNone;
    std::shared_ptr<Object> object;
};

struct Table {
    std::mutex lock;
    std::vector<Slot> slots;
    std::vector<std::uint32_t> free;
};

Table& Objects() {
    static Table table;
    return table;
}

constexpr std::uint64_t kIndexMask = 0xFFFFFFFFu;
constexpr std::uint32_t kGenerationMask = 0xFFFFFF;

Slot* SlotOf(Table& t, Handle h, Kind kind) {
    if (!h || h.kind() != kind) return nullptr;
    // Undoes the +1 from Register. A nonzero handle whose low word is 0 wraps to a huge index and
    // fails the size check below.
    std::uint64_t index = (h.value & kIndexMask) - 1;
    std::uint32_t generation = std::uint32_t(h.value >> 32) & kGenerationMask;
    if (index >= t.slots.size()) return nullptr;
    Slot& s = t.slots[index];
    if (!s.object || s.kind != kind || s.generation != generation) return nullptr;
    return &s;
}

}  // namespace

Handle Register(Kind kind, std::shared_ptr<Object> object) {
    if (!object || kind == Kind::kNone) return {};
    Table& t = Objects();
    std::lock_guard guard(t.lock);
    std::uint32_t index;
    if (!t.free.empty()) {
        index = t.free.back();
        t.free.pop_back();
    } else {
        index = std::uint32_t(t.slots.size());
        t.slots.emplace_back();
    }
    Slot& s = t.slots[index];
    // The generation wraps within 24 bits and skips 0: 0xFFFFFF is followed by 1, so a live slot's
    // generation is never 0.
    s.generation = (s.generation + 1) & kGenerationMask;
    if (s.generation == 0) s.generation = 1;
    s.kind = kind;
    s.object = std::move(object);
    return Handle{(std::uint64_t(kind) << 56) | (std::uint64_t(s.generation) << 32) |
                  (std::uint64_t(index) + 1)};
}

std::shared_ptr<Object> Lookup(Handle handle, Kind kind) {
    Table& t = Objects();
    std::lock_guard guard(t.lock);
    Slot* s = SlotOf(t, handle, kind);
    return s ? s->object : nullptr;
}

bool Unregister(Handle handle, Kind kind) {
    std::shared_ptr<Object> doomed;  // released after the lock: destructors may look up handles
    Table& t = Objects();
    {
        std::lock_guard guard(t.lock);
        Slot* s = SlotOf(t, handle, kind);
        if (!s) return false;
        doomed = std::move(s->object);
        s->kind = Kind::kNone;
        // The next Register takes this index first and gives the slot a new generation.
        t.free.push_back(std::uint32_t((handle.value & kIndexMask) - 1));
    }
    return true;
}

}  // namespace orvane::gdiplus
