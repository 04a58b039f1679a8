// Typed ids with a generation: a dead id never names a later object, it reads as "none".
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

namespace orvane::winsys {

// Low 32 bits: slot index + 1; high 32 bits: the slot's generation. 0 is "none".
template <typename Tag>
struct TypedId {
    std::uint64_t value = 0;

    explicit operator bool() const { return value != 0; }
    // Message parameters and window properties carry ids as pointer-sized integers.
    std::intptr_t ToParam() const { return static_cast<std::intptr_t>(value); }
    static TypedId FromParam(std::intptr_t param) { return TypedId{static_cast<std::uint64_t>(param)}; }
    friend bool operator==(const TypedId&, const TypedId&) = default;
    friend auto operator<=>(const TypedId&, const TypedId&) = default;
};

struct WindowTag;
struct CursorTag;
struct IconTag;
using WindowId = TypedId<WindowTag>;
using CursorId = TypedId<CursorTag>;
using IconId = TypedId<IconTag>;

// Slots addressed by typed ids. A removed slot's generation moves on, and freed slots are
// taken again only in the order they were freed and only once enough of them wait, so an id
// stays dead for a long while. Not thread-safe: the owner locks.
template <typename Id, typename T>
class SlotTable {
  public:
    Id Add(T value) {
        std::uint32_t index;
        if (free_.size() > kMinFreeBeforeReuse) {
            index = free_.front();
            free_.pop_front();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value.emplace(std::move(value));
        ++count_;
        return Id{(static_cast<std::uint64_t>(slot.generation) << 32) | (index + 1)};
    }

    T* Find(Id id) {
        Slot* slot = SlotOf(id);
        return slot ? &*slot->value : nullptr;
    }
    const T* Find(Id id) const { return const_cast<SlotTable*>(this)->Find(id); }

    bool Remove(Id id) {
        Slot* slot = SlotOf(id);
        if (!slot) return false;
        slot->value.reset();
        ++slot->generation;
        if (slot->generation == 0) slot->generation = 1;
        free_.push_back(static_cast<std::uint32_t>((id.value & 0xFFFFFFFFu) - 1));
        --count_;
        return true;
    }

    std::size_t Count() const { return count_; }

    template <typename F>
    void ForEach(F&& visit) {
        for (std::size_t i = 0; i < slots_.size(); ++i) {
            Slot& slot = slots_[i];
            if (slot.value)
                visit(Id{(static_cast<std::uint64_t>(slot.generation) << 32) | (i + 1)}, *slot.value);
        }
    }

  private:
    static constexpr std::size_t kMinFreeBeforeReuse = 256;

    struct Slot {
        std::uint32_t generation = 1;
        std::optional<T> value;
    };

    Slot* SlotOf(Id id) {
        const std::uint64_t index = id.value & 0xFFFFFFFFu;
        if (index == 0 || index > slots_.size()) return nullptr;
        Slot& slot = slots_[index - 1];
        if (!slot.value || slot.generation != static_cast<std::uint32_t>(id.value >> 32)) return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
    std::size_t count_ = 0;
};

}  // namespace orvane::winsys
