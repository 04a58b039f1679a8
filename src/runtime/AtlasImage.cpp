#include "runtime/AtlasImage.h"

#include <png.h>

namespace orvane::runtime {

std::optional<AtlasImage> DecodeAtlas(std::span<const std::uint8_t> png) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
    if (image.width == 0 || image.height == 0 || image.width > kMaxAtlasSide ||
        image.height > kMaxAtlasSide) {
        png_image_free(&image);
        return std::nullopt;
    }
    // BGRA bytes are 0xAARRGGBB words on this little-endian machine.
    image.format = PNG_FORMAT_BGRA;
    AtlasImage atlas;
    atlas.width = static_cast<int>(image.width);
    atlas.height = static_cast<int>(image.height);
    atlas.argb.resize(std::size_t{image.width} * image.height);
    if (!png_image_finish_read(&image, nullptr, atlas.argb.data(), 0, nullptr)) {
        png_image_free(&image);
        return std::nullopt;
    }
    return atlas;
}

}  // namespace orvane::runtime
