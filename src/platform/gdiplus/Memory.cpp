/*
 * Blocks and streams for the declared memory API, as registered objects behind handles. A block is
 * a zero-filled byte vector with a lock count. A stream holds its block's handle and a shared
 * pointer to the block object, so reads and writes go through that pointer, not a handle lookup.
 * Each stream has its own position, logical size, reference count and mutex, and every stream call
 * takes that mutex. On the last ReleaseStream the stream is unregistered, and the block is freed
 * too if deleteOnRelease was set.
 */
#include "platform/gdiplus/Memory.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <vector>

namespace orvane::gdiplus {
namespace {

struct BlockObject : Object {
    static constexpr Kind kKind = Kind::kBlock;
    std::vector<std::uint8_t> bytes;
    int locks = 0;
};

struct StreamObject : Object {
    static constexpr Kind kKind = Kind::kStream;
    Handle block;
    std::shared_ptr<BlockObject> data;
    std::uint64_t position = 0;
    // The logical size: where kEnd seeks start and where StreamSize reads. Writes only raise it.
    std::uint64_t size = 0;
    std::uint32_t references = 1;
    bool deleteOnRelease = false;
    std::mutex lock;
};

}  // namespace

Handle AllocateBlock(std::size_t size) {
    if (size > kMaxBlockSize) return {};
    auto block = std::make_shared<BlockObject>();
    block->bytes.assign(size, 0);
    return Register(Kind::kBlock, block);
}

std::size_t BlockSize(Handle block) {
    auto b = Find<BlockObject>(block);
    return b ? b->bytes.size() : 0;
}

std::uint8_t* LockBlock(Handle block) {
    auto b = Find<BlockObject>(block);
    if (!b) return nullptr;
    ++b->locks;
    // A zero-size block still gets a non-null pointer, so null means only a dead handle.
    static std::uint8_t empty = 0;
    return b->bytes.empty() ? &empty : b->bytes.data();
}

bool UnlockBlock(Handle block) {
    auto b = Find<BlockObject>(block);
    if (!b || b->locks == 0) return false;
    // True while locks remain. Two LockBlock calls followed by two unlocks answer true, then
    // false.
    return --b->locks > 0;
}

bool FreeBlock(Handle block) {
    return Unregister(block, Kind::kBlock);
}

Handle CreateStreamOnBlock(Handle block, bool deleteOnRelease) {
    auto b = Find<BlockObject>(block);
    if (!b) return {};
    auto s = std::make_shared<StreamObject>();
    s->block = block;
    s->data = b;
    s->size = b->bytes.size();
    s->deleteOnRelease = deleteOnRelease;
    return Register(Kind::kStream, s);
}

Handle BlockOfStream(Handle stream) {
    auto s = Find<StreamObject>(stream);
    return s ? s->block : Handle{};
}

std::uint32_t AddRefStream(Handle stream) {
    auto s = Find<StreamObject>(stream);
    if (!s) return 0;
    std::lock_guard guard(s->lock);
    return ++s->references;
}

std::uint32_t ReleaseStream(Handle stream) {
    auto s = Find<StreamObject>(stream);
    if (!s) return 0;
    {
        std::lock_guard guard(s->lock);
        // Only the count changes under the mutex; unregistering and freeing the block happen after
        // it is released.
        if (--s->references > 0) return s->references;
    }
    Unregister(stream, Kind::kStream);
    if (s->deleteOnRelease) FreeBlock(s->block);
    return 0;
}

std::size_t StreamRead(Handle stream, void* out, std::size_t size) {
    auto s = Find<StreamObject>(stream);
    if (!s) return 0;
    std::lock_guard guard(s->lock);
    // Bounded by the smaller of the logical size and the bytes held. With size 10, position 8 and
    // a request for 5, two bytes are read.
    const std::uint64_t end = std::min<std::uint64_t>(s->size, s->data->bytes.size());
    if (s->position >= end) return 0;
    std::size_t n = std::size_t(std::min<std::uint64_t>(size, end - s->position));
    std::memcpy(out, s->data->bytes.data() + s->position, n);
    s->position += n;
    return n;
}

bool StreamWrite(Handle stream, const void* data, std::size_t size) {
    auto s = Find<StreamObject>(stream);
    if (!s) return false;
    std::lock_guard guard(s->lock);
    const std::uint64_t end = s->position + size;
    // The end is checked against the cap before any resize, so a failed write changes nothing.
    if (end > kMaxBlockSize) return false;
    // Writing past the end after a seek fills the gap with zeros. Seeking a 4-byte block to 10 and
    // writing 2 bytes gives 12 bytes with zeros at 4..9, and size 12.
    if (end > s->data->bytes.size()) s->data->bytes.resize(std::size_t(end), 0);
    if (size) std::memcpy(s->data->bytes.data() + s->position, data, size);
    s->position = end;
    s->size = std::max(s->size, end);
    return true;
}

bool StreamSeek(Handle stream, std::int64_t offset, SeekOrigin origin, std::uint64_t* newPosition) {
    auto s = Find<StreamObject>(stream);
    if (!s) return false;
    std::lock_guard guard(s->lock);
    std::int64_t base = origin == SeekOrigin::kSet       ? 0
                        : origin == SeekOrigin::kCurrent ? std::int64_t(s->position)
                                                         : std::int64_t(s->size);
    std::int64_t target = base + offset;
    // Only a negative target fails. The position may go past the size; reads there answer 0.
    if (target < 0) return false;
    s->position = std::uint64_t(target);
    if (newPosition) *newPosition = s->position;
    return true;
}

std::uint64_t StreamSize(Handle stream) {
    auto s = Find<StreamObject>(stream);
    if (!s) return 0;
    std::lock_guard guard(s->lock);
    return s->size;
}

}  // namespace orvane::gdiplus
