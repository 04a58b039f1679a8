// Movable memory blocks and streams over them: the form in which pictures travel to the image
// decoders and from the encoders. A stream counts references; the block it was made on is freed
// with its last reference only when the stream was made with deleteOnRelease.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/gdiplus/Handles.h"

namespace orvane::gdiplus {

inline constexpr std::size_t kMaxBlockSize = std::size_t(1) << 30;

// A zero-filled block; a null handle when the size is over kMaxBlockSize.
Handle AllocateBlock(std::size_t size);
std::size_t BlockSize(Handle block);  // 0 for a dead handle
// The block's bytes, valid until it is unlocked, resized or freed; null for a dead handle.
std::uint8_t* LockBlock(Handle block);
bool UnlockBlock(Handle block);
bool FreeBlock(Handle block);

// A stream positioned at 0 over the whole block, holding one reference.
Handle CreateStreamOnBlock(Handle block, bool deleteOnRelease);
Handle BlockOfStream(Handle stream);  // null for a dead handle
std::uint32_t AddRefStream(Handle stream);
// Drops one reference; the stream goes with the last one. Answers the references left.
std::uint32_t ReleaseStream(Handle stream);

enum class SeekOrigin { kSet, kCurrent, kEnd };
// Reads up to `size` bytes at the position; answers the count read.
std::size_t StreamRead(Handle stream, void* out, std::size_t size);
// Writes at the position, growing the block as needed; false for a dead handle or over the cap.
bool StreamWrite(Handle stream, const void* data, std::size_t size);
bool StreamSeek(Handle stream, std::int64_t offset, SeekOrigin origin, std::uint64_t* newPosition = nullptr);
std::uint64_t StreamSize(Handle stream);  // the stream's logical size

}  // namespace orvane::gdiplus
