/*
 * Loads an icon or cursor handle from file bytes. ReadIconEntry decodes the entry, Premultiplied
 * converts its straight ARGB to premultiplied, and the window system makes an icon, or a cursor
 * with a hot spot.
 */
#include "ui/core/ImageHandles.h"

#include <algorithm>

#include "platform/winsys/Input.h"
#include "platform/winsys/Window.h"
#include "ui/core/IconFile.h"

namespace orvane {

namespace {

winsys::Picture Premultiplied(const gfx::ArgbImage& image) {
    winsys::Picture picture;
    picture.width = image.width;
    picture.height = image.height;
    picture.pixels.reserve(image.pixels.size());
    for (std::uint32_t p : image.pixels) {
        const std::uint32_t a = p >> 24;
        // Rounds to nearest: channel 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
        picture.pixels.push_back(a << 24 | scale((p >> 16) & 0xFF) << 16 | scale((p >> 8) & 0xFF) << 8 |
                                 scale(p & 0xFF));
    }
    return picture;
}

}  // namespace

ImageHandle LoadImageHandleFromBytes(std::span<const std::uint8_t> bytes, int imageType, int index) {
    if (imageType != kImageIcon && imageType != kImageCursor) return {};
    auto entry = ReadIconEntry(bytes, index);
    if (!entry) return {};
    winsys::Picture picture = Premultiplied(entry->image);
    ImageHandle handle;
    if (imageType == kImageIcon) {
        handle.icon = winsys::CreateIcon(std::move(picture));
        return handle;
    }
    winsys::Point hotSpot{entry->hotSpotX, entry->hotSpotY};
    // An icon file loaded as a cursor has no hot spot of its own and takes the picture's centre.
    // Either way the hot spot is clamped inside the picture.
    if (!entry->cursor) hotSpot = {picture.width / 2, picture.height / 2};
    hotSpot.x = std::clamp(hotSpot.x, 0, picture.width - 1);
    hotSpot.y = std::clamp(hotSpot.y, 0, picture.height - 1);
    handle.cursor = winsys::CreateCursor(std::move(picture), hotSpot);
    return handle;
}

}  // namespace orvane
