// The memory of one parse: the nodes and texts that a parse makes are carved out of a few large
// blocks instead of being allocated one by one.
//
// An arena lives as long as any node made in it: it counts its live nodes and frees its blocks
// when the last one goes, so a node that outlives its tree keeps the memory it stands in. Nodes
// made later (by setters, clones, new-node calls) come from the general heap as usual, and so do
// texts replaced after the parse. In the AddressSanitizer build a freed node's memory is poisoned,
// so a use after free is caught inside an arena as well.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace orvane {

class JsonArena {
  public:
    // An arena for a parse of `textSize` bytes, holding the parse's own reference.
    static JsonArena* Create(std::size_t textSize);

    JsonArena(const JsonArena&) = delete;
    JsonArena& operator=(const JsonArena&) = delete;

    // Memory for one node (with room for its texts after it); the arena counts the node as live
    // until NodesFreed.
    void* AllocateNode(std::size_t size, std::size_t align) {
        void* node = Take(size, align);
        ++made_;
        return node;
    }

    // Memory for something a node of this arena owns (it is not counted as a node).
    void* Allocate(std::size_t size, std::size_t align) { return Take(size, align); }
    // Bytes of text, unaligned: they are taken from the other end of a block than nodes are, so
    // no padding stands between texts.
    char* AllocateText(std::size_t size) {
        if (!cursor_ || static_cast<std::size_t>(end_ - cursor_) < size) NewBlock(size);
        end_ -= size;
        return end_;
    }

    // `count` nodes made here were freed.
    void NodesFreed(std::int64_t count);
    // The parse is over: from now on only its surviving nodes keep the arena.
    void FinishParse();

  private:
    explicit JsonArena(std::size_t firstBlock) : nextBlock_(firstBlock) {}
    ~JsonArena();
    void* Take(std::size_t size, std::size_t align) {
        std::uintptr_t at = (reinterpret_cast<std::uintptr_t>(cursor_) + align - 1) & ~(align - 1);
        if (!cursor_ || at + size > reinterpret_cast<std::uintptr_t>(end_)) {
            NewBlock(size + align);
            at = (reinterpret_cast<std::uintptr_t>(cursor_) + align - 1) & ~(align - 1);
        }
        cursor_ = reinterpret_cast<char*>(at + size);
        return reinterpret_cast<void*>(at);
    }
    void NewBlock(std::size_t atLeast);

    // While the parse runs, a large bias keeps the count above zero whatever is freed.
    static constexpr std::int64_t kParseBias = std::int64_t{1} << 40;

    std::atomic<std::int64_t> live_{kParseBias};
    std::int64_t made_ = 0;
    struct Block {
        char* start;
        std::size_t size;
    };
    std::vector<Block> blocks_;
    char* cursor_ = nullptr;  // aligned pieces are taken upwards from here
    char* end_ = nullptr;     // texts downwards from here
    std::size_t nextBlock_;
};

}  // namespace orvane
