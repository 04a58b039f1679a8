// Handles of toolkit objects: typed ids with a generation. A handle of an object that is gone
// (destroyed, or a slot reused later) reads as "no object", never as freed memory.
//
// A control handle's low word is always even, so handle + 1 (the control's fade timer) is never
// the handle of another control, and every handle lies above the small timer ids windows use
// for themselves.
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/winsys/Ids.h"

namespace orvane {

struct ControlTag;
struct UiWindowTag;
struct ImageListTag;
using ControlHandle = winsys::TypedId<ControlTag>;
using UiWindowHandle = winsys::TypedId<UiWindowTag>;
using ImageListHandle = winsys::TypedId<ImageListTag>;

// The objects behind handles of one kind, each with the window that hosts it. Lookups lock, so
// a worker can learn a control's host window without touching the control.
template <typename Id, typename T>
class HandleTable {
  public:
    Id Add(T* object) {
        std::lock_guard lock(mutex_);
        std::uint32_t index;
        if (free_.size() > kMinFreeBeforeReuse) {
            index = free_.front();
            free_.pop_front();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.object = object;
        slot.host = {};
        return Id{(static_cast<std::uint64_t>(slot.generation) << 32) | ((index + 1) * 2)};
    }

    T* Find(Id id) const {
        std::lock_guard lock(mutex_);
        const Slot* slot = SlotOf(id);
        return slot ? slot->object : nullptr;
    }

    winsys::WindowId HostOf(Id id) const {
        std::lock_guard lock(mutex_);
        const Slot* slot = SlotOf(id);
        return slot ? slot->host : winsys::WindowId{};
    }

    void SetHost(Id id, winsys::WindowId host) {
        std::lock_guard lock(mutex_);
        if (Slot* slot = const_cast<Slot*>(SlotOf(id))) slot->host = host;
    }

    bool Remove(Id id) {
        std::lock_guard lock(mutex_);
        Slot* slot = const_cast<Slot*>(SlotOf(id));
        if (!slot) return false;
        slot->object = nullptr;
        slot->host = {};
        if (++slot->generation == 0) slot->generation = 1;
        free_.push_back(static_cast<std::uint32_t>((id.value & 0xFFFFFFFFu) / 2 - 1));
        return true;
    }

  private:
    static constexpr std::size_t kMinFreeBeforeReuse = 256;

    struct Slot {
        std::uint32_t generation = 1;
        T* object = nullptr;
        winsys::WindowId host;
    };

    const Slot* SlotOf(Id id) const {
        const std::uint64_t low = id.value & 0xFFFFFFFFu;
        if (low == 0 || (low & 1) != 0 || low / 2 > slots_.size()) return nullptr;
        const Slot& slot = slots_[low / 2 - 1];
        if (!slot.object || slot.generation != static_cast<std::uint32_t>(id.value >> 32)) return nullptr;
        return &slot;
    }

    mutable std::mutex mutex_;
    std::vector<Slot> slots_;
    std::deque<std::uint32_t> free_;
};

}  // namespace orvane
