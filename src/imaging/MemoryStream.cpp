/*
 * Wraps a block of memory and a stream over it. CreateFromBytes and Attach both release what is
 * held first, then call Hold. Hold records the two handles and puts them in a shared Share. The
 * Share's destructor releases the stream and frees the block once the last copy drops it. Release
 * only drops this copy's share and clears its fields.
 */
#include "imaging/MemoryStream.h"

#include <algorithm>
#include <cstring>

#include "platform/gdiplus/Memory.h"

namespace orvane {

MemoryStream::Share::~Share() {
    if (stream) gdiplus::ReleaseStream(stream);
    if (block) gdiplus::FreeBlock(block);
}

void MemoryStream::Hold(gdiplus::Handle block, gdiplus::Handle s) {
    memoryBlock = block;
    stream = s;
    share_.reset();
    // With both handles null no Share is made, so nothing is freed later.
    if (block || s) {
        share_ = std::make_shared<Share>();
        share_->block = block;
        share_->stream = s;
    }
}

gdiplus::Handle MemoryStream::CreateFromBytes(const ByteArray& bytes, std::optional<std::uint32_t> size) {
    Release();
    // For example, size 10 with 4 bytes copies 4 bytes into a 10-byte block, and size 2 with 4
    // bytes copies 2.
    const std::size_t total = size ? *size : bytes.size();
    gdiplus::Handle block = gdiplus::AllocateBlock(total);
    if (!block) return {};
    gdiplus::Handle s = gdiplus::CreateStreamOnBlock(block, false);
    if (!s) {
        // No Share owns the block yet, so it is freed here.
        gdiplus::FreeBlock(block);
        return {};
    }
    lockedAddress = gdiplus::LockBlock(block);
    if (lockedAddress && !bytes.empty())
        std::memcpy(lockedAddress, bytes.data(), std::min(total, bytes.size()));
    // The block is unlocked even when locking failed.
    gdiplus::UnlockBlock(block);
    lockedAddress = nullptr;
    Hold(block, s);
    return stream;
}

void MemoryStream::Release() {
    share_.reset();  // the last copy's share frees the stream and the block
    memoryBlock = {};
    stream = {};
    lockedAddress = nullptr;
}

std::uint32_t MemoryStream::Size() const {
    return std::uint32_t(gdiplus::BlockSize(memoryBlock));
}

bool MemoryStream::Attach(gdiplus::Handle s) {
    Release();
    gdiplus::Handle block = gdiplus::BlockOfStream(s);
    if (!block) return false;
    Hold(block, s);
    return true;
}

ByteArray MemoryStream::Bytes() const {
    const std::size_t size = gdiplus::BlockSize(memoryBlock);
    std::uint8_t* at = gdiplus::LockBlock(memoryBlock);
    if (!at) return {};
    // The copy is made while the block is locked; when locking fails the result is empty.
    ByteArray out(at, at + size);
    gdiplus::UnlockBlock(memoryBlock);
    return out;
}

}  // namespace orvane
