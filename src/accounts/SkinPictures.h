// How the skin operations take pictures in and make new ones: every picture is decoded under the
// skin size limits (a larger declared size is refused before any pixel is allocated), and no new
// picture beyond those limits is made.
#pragma once

#include <cstdint>

#include "imaging/GdipImage.h"
#include "platform/text/Bytes.h"

namespace orvane {

// True when a picture of that size may be made or worked on (both sides at least 1).
bool AllowedSkinPictureSize(std::int64_t width, std::int64_t height);

// Decodes the bytes into `into` (a GdipImage or GdipBitmap, which then owns the picture); false,
// holding nothing, for empty or unreadable bytes and for pictures over the limits.
bool LoadSkinPicture(const ByteArray& bytes, GdipImage& into);

// A Windows colour value (red in the low byte; the top byte ignored) as an opaque ARGB pixel.
constexpr std::uint32_t OpaqueArgb(std::uint32_t colorRef) {
    return 0xFF000000u | (colorRef & 0xFFu) << 16 | (colorRef & 0xFF00u) | (colorRef >> 16 & 0xFFu);
}

}  // namespace orvane
