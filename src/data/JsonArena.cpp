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

// Full-size blocks of freed arenas, kept for the next parse on the thread. Returned to the C
// library, the memory of a large tree goes back to the system as one free run at the top of
// the heap, and the next parse of the same size pays a page fault for every page again.
class BlockCache {
  public:
    ~BlockCache() {
        for (void* block : blocks_) ::operator delete(block);
    }
    void* Take() {
        if (blocks_.empty()) return nullptr;
        void* block = blocks_.back();
        blocks_.pop_back();
        return block;
    }
    // False when the cache is full (the caller frees the block).
    bool Keep(void* block) {
        if (blocks_.size() >= kLimit) return false;
        blocks_.push_back(block);
        return true;
    }

  private:
    static constexpr std::size_t kLimit = 32;  // 2 MiB
    std::vector<void*> blocks_;
};

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer build frees every block, so a use after free is caught in it.
void* TakeCachedBlock() {
    return nullptr;
}
bool KeepBlock(void*) {
    return false;
}
#else
thread_local BlockCache cache;
void* TakeCachedBlock() {
    return cache.Take();
}
bool KeepBlock(void* block) {
    try {
        return cache.Keep(block);
    } catch (const std::bad_alloc&) {
        return false;
    }
}
#endif

}  // namespace

JsonArena* JsonArena::Create(std::size_t textSize) {
    // A parsed tree takes about three times the bytes of its text (nodes plus texts).
    std::size_t first = std::clamp(textSize * 3, kMinBlock, kMaxBlock);
    return new JsonArena(first);
}

JsonArena::~JsonArena() {
    for (const Block& block : blocks_) {
        ASAN_UNPOISON_MEMORY_REGION(block.start, block.size);
        if (block.size == kMaxBlock && KeepBlock(block.start)) continue;
        ::operator delete(block.start);
    }
}

void JsonArena::NewBlock(std::size_t atLeast) {
    std::size_t blockSize = std::max(nextBlock_, atLeast);
    blocks_.reserve(blocks_.size() + 1);
    // A kept block serves any request it can hold: it is memory the thread has anyway.
    void* cached = blockSize <= kMaxBlock ? TakeCachedBlock() : nullptr;
    if (cached) blockSize = kMaxBlock;
    char* block = static_cast<char*>(cached ? cached : ::operator new(blockSize));
    blocks_.push_back({block, blockSize});
    cursor_ = block;
    end_ = block + blockSize;
    nextBlock_ = std::min(nextBlock_ * 2, kMaxBlock);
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
