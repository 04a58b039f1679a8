// Handles the runtime gives out: the slot index in the low 32 bits and the slot's generation
// above it, so a released handle (and any copy of it) names nothing instead of freed memory.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

template <typename T>
class HandleTable {
  public:
    OrvWord Add(std::unique_ptr<T> value) {
        std::uint32_t index;
        if (!free_.empty()) {
            index = free_.back();
            free_.pop_back();
        } else {
            index = static_cast<std::uint32_t>(slots_.size());
            slots_.emplace_back();
        }
        Slot& slot = slots_[index];
        slot.value = std::move(value);
        return Encode(index, slot.generation);
    }

    T* Find(OrvWord handle) const {
        const Slot* slot = SlotOf(handle);
        return slot ? slot->value.get() : nullptr;
    }

    // The value, no longer in the table (null for a dead handle).
    std::unique_ptr<T> Take(OrvWord handle) {
        Slot* slot = const_cast<Slot*>(SlotOf(handle));
        if (!slot) return nullptr;
        std::unique_ptr<T> value = std::move(slot->value);
        // Generations stay below 2^31 so every handle is a positive word.
        slot->generation = slot->generation == 0x7FFFFFFF ? 1 : slot->generation + 1;
        free_.push_back(static_cast<std::uint32_t>(slot - slots_.data()));
        return value;
    }

    template <typename F>
    void ForEach(F&& visit) {
        for (std::size_t i = 0; i < slots_.size(); ++i)
            if (slots_[i].value)
                visit(Encode(static_cast<std::uint32_t>(i), slots_[i].generation), *slots_[i].value);
    }

    void Clear() {
        slots_.clear();
        free_.clear();
    }

  private:
    struct Slot {
        std::uint32_t generation = 1;
        std::unique_ptr<T> value;
    };

    static OrvWord Encode(std::uint32_t index, std::uint32_t generation) {
        return static_cast<OrvWord>((static_cast<std::uint64_t>(generation) << 32) | (index + 1));
    }

    const Slot* SlotOf(OrvWord handle) const {
        const auto bits = static_cast<std::uint64_t>(handle);
        const std::uint64_t index = bits & 0xFFFFFFFFu;
        if (handle <= 0 || index == 0 || index > slots_.size()) return nullptr;
        const Slot& slot = slots_[index - 1];
        if (!slot.value || slot.generation != static_cast<std::uint32_t>(bits >> 32)) return nullptr;
        return &slot;
    }

    std::vector<Slot> slots_;
    std::vector<std::uint32_t> free_;
};

}  // namespace orvane::runtime
