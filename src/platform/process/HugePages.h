// Memory for buffers of about a window's size on huge pages: in this kind of virtual machine every
// fresh small page costs the program a stop of ~20 us, and a window's buffer has a few hundred.
// Header only, for the drawing layer and the window system alike.
#pragma once

#include <sys/mman.h>

#include <cstddef>
#include <cstdint>
#include <optional>

namespace orvane::process {

inline constexpr std::size_t kHugePage = std::size_t(2) << 20;

struct HugeBlock {
    void* address;
    std::size_t size;
};

// Zeroed memory of `size` bytes, rounded up to whole huge pages and aligned to one, so that each
// huge page lies wholly inside the mapping; the kernel may still back it with small pages.
// Released with munmap(address, size).
inline std::optional<HugeBlock> MapHugeBlock(std::size_t size) {
    const std::size_t rounded = (size + kHugePage - 1) / kHugePage * kHugePage;
    void* raw =
        mmap(nullptr, rounded + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) return std::nullopt;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned > start) munmap(raw, aligned - start);
    if (const std::size_t tail = start + rounded + kHugePage - (aligned + rounded))
        munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    madvise(reinterpret_cast<void*>(aligned), rounded, MADV_HUGEPAGE);
    return HugeBlock{reinterpret_cast<void*>(aligned), rounded};
}

}  // namespace orvane::process
