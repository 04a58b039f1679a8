#include "data/JsonArena.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#else
#define ASAN_UNPOISON_MEMORY_REGION(address, size) ((void)(address), (void)(size))
#endif

namespace orvane {
namespace {

// Blocks stay below the size from which the C library maps memory page by page: mapping and
// unmapping on every parse costs a page fault per page.
constexpr std::size_t kMinBlock = 4 * 1024;
constexpr std::size_t kMaxBlock = 64 * 1024;

}  // namespace

JsonArena* JsonArena::Create(std::size_t textSize) {
    // A parsed tree takes about three times the bytes of its text (nodes plus texts).
    std::size_t first = std::clamp(textSize * 3, kMinBlock, kMaxBlock);
    return new JsonArena(first);
}

JsonArena::~JsonArena() {
    for (const Block& block : blocks_) {
        ASAN_UNPOISON_MEMORY_REGION(block.start, block.size);
        ::operator delete(block.start);
    }
}

void* JsonArena::Take(std::size_t size, std::size_t align) {
    std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(cursor_) + align - 1) & ~(align - 1);
    if (!cursor_ || at + size > reinterpret_cast<std::uintptr_t>(end_)) {
        std::size_t blockSize = std::max(nextBlock_, size + align);
        char* block = static_cast<char*>(::operator new(blockSize));
        blocks_.push_back({block, blockSize});
        cursor_ = block;
        end_ = block + blockSize;
        nextBlock_ = std::min(nextBlock_ * 2, kMaxBlock);
        at = (reinterpret_cast<std::uintptr_t>(cursor_) + align - 1) & ~(align - 1);
    }
    cursor_ = reinterpret_cast<char*>(at + size);
    return reinterpret_cast<void*>(at);
}

void* JsonArena::AllocateNode(std::size_t size, std::size_t align) {
    void* node = Take(size, align);
    ++made_;
    return node;
}

void JsonArena::NodesFreed(std::int64_t count) {
    if (live_.fetch_sub(count, std::memory_order_acq_rel) == count) delete this;
}

void JsonArena::FinishParse() {
    // Swap the bias for the nodes the parse made; those already freed have been counted off.
    std::int64_t delta = made_ - kParseBias;
    if (live_.fetch_add(delta, std::memory_order_acq_rel) + delta == 0) delete this;
}

}  // namespace orvane
