// Icons and cursors made from the bytes of .ico and .cur files.
#pragma once

#include <cstdint>
#include <span>

#include "platform/winsys/Ids.h"

namespace orvane {

inline constexpr int kImageIcon = 1;
inline constexpr int kImageCursor = 2;

// The icon or cursor made; both empty on failure.
struct ImageHandle {
    winsys::IconId icon;
    winsys::CursorId cursor;
    explicit operator bool() const { return icon || cursor; }
};

// Entry `index` (from 1) of the file as an icon (kImageIcon) or a cursor (kImageCursor). A cursor
// keeps the hot spot of a .cur entry; one made from an .ico file has its hot spot in the middle.
// Other image types, a bad index and bytes that are not such a file answer nothing.
ImageHandle LoadImageHandleFromBytes(std::span<const std::uint8_t> bytes, int imageType, int index = 1);

}  // namespace orvane
