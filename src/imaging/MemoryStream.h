// A block of movable memory exposed as a stream: how encoded pictures travel to GDI+ and back.
// Copies share the block and the stream; the last copy to let go frees them.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "platform/gdiplus/Handles.h"
#include "platform/text/Bytes.h"

namespace orvane {

class MemoryStream {
  public:
    MemoryStream() = default;
    ~MemoryStream() = default;
    MemoryStream(const MemoryStream&) = default;
    MemoryStream& operator=(const MemoryStream&) = default;

    // Releases what is held, then makes a zero-filled block of `size` (the byte count when left
    // out) holding the bytes (at most the array's length) and a stream over it.
    gdiplus::Handle CreateFromBytes(const ByteArray& bytes, std::optional<std::uint32_t> size = std::nullopt);
    void Release();
    std::uint32_t Size() const;
    gdiplus::Handle Stream() const { return stream; }
    gdiplus::Handle HGlobal() const { return memoryBlock; }
    // Releases what is held, then takes over the caller's reference to `s` and its block; true
    // when a block was found.
    bool Attach(gdiplus::Handle s);
    // The whole block (not only up to the stream's position or size).
    ByteArray Bytes() const;

  private:
    struct Share {
        gdiplus::Handle block;
        gdiplus::Handle stream;
        ~Share();
    };
    void Hold(gdiplus::Handle block, gdiplus::Handle s);

    gdiplus::Handle memoryBlock;
    std::uint8_t* lockedAddress = nullptr;  // valid only while locked
    gdiplus::Handle stream;
    std::shared_ptr<Share> share_;
};

}  // namespace orvane
