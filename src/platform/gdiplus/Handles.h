// Typed handles with a generation for the objects of the GDI and GDI+ stand-ins. A handle names
// one kind of object; once the object is deleted, its handle (and any copy of it) reads as "no
// object" instead of reaching freed memory, and a handle of another kind is refused.
#pragma once

#include <cstdint>
#include <memory>

namespace orvane::gdiplus {

enum class Kind : std::uint8_t {
    kNone,
    kImage,       // GDI+ image or bitmap
    kGraphics,    // GDI+ graphics
    kAttributes,  // GDI+ image attributes
    kPen,         // GDI+ pen
    kBrush,       // GDI+ brush
    kPath,        // GDI+ path
    kRegion,      // GDI+ region
    kBlock,       // movable memory block
    kStream,      // stream over a memory block
    kDc,          // GDI device context
    kBitmap,      // GDI bitmap (DIB section)
    kGdiPen,
    kGdiBrush,
    kGdiRegion,
};

struct Handle {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    Kind kind() const { return Kind(value >> 56); }
    friend bool operator==(Handle, Handle) = default;
};

class Object {
  public:
    virtual ~Object() = default;
};

// Registers an object and answers its new handle.
Handle Register(Kind kind, std::shared_ptr<Object> object);
// The object behind a live handle of that kind, or null. The pointer keeps the object alive for
// the caller even when another thread deletes the handle meanwhile.
std::shared_ptr<Object> Lookup(Handle handle, Kind kind);
// Forgets the handle; false when it was not live (or of another kind).
bool Unregister(Handle handle, Kind kind);

template <typename T>
std::shared_ptr<T> Find(Handle handle) {
    return std::static_pointer_cast<T>(Lookup(handle, T::kKind));
}

}  // namespace orvane::gdiplus
