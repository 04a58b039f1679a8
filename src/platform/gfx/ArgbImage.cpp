/*
 * Creates straight-alpha images and converts them to and from premultiplied surfaces. ToSurface
 * premultiplies each row into an uncleared surface, then marks it dirty; ToArgbImage flushes the
 * surface before reading its rows and un-premultiplies pixel by pixel.
 */
#include "platform/gfx/ArgbImage.h"

namespace orvane::gfx {

std::optional<ArgbImage> ArgbImage::Create(int width, int height) {
    if (!IsAllowedSurfaceSize(width, height)) return std::nullopt;
    ArgbImage image;
    image.width = width;
    image.height = height;
    // The product is taken in size_t so a large width times height cannot overflow int;
    // IsAllowedSurfaceSize has already capped both.
    image.pixels.assign(std::size_t(width) * height, 0);
    return image;
}

Surface ToSurface(const ArgbImage& image) {
    // Every pixel is written below.
    auto surface = Surface::Create(image.width, image.height, SurfaceMemory::kUncleared);
    // A refused size yields a default-constructed, empty surface rather than a failure.
    if (!surface) return {};
    for (int y = 0; y < image.height; ++y)
        PremultiplyRow(image.pixels.data() + std::size_t(y) * image.width, surface->Row(y), image.width);
    surface->MarkDirty();
    return std::move(*surface);
}

ArgbImage ToArgbImage(const Surface& surface) {
    surface.Flush();
    ArgbImage image;
    image.width = surface.width();
    image.height = surface.height();
    image.pixels.resize(std::size_t(image.width) * image.height);
    for (int y = 0; y < image.height; ++y) {
        const Argb* row = surface.Row(y);
        Argb* dst = image.pixels.data() + std::size_t(y) * image.width;
        // Rows are read through Row(y), so a stride wider than the row is skipped.
        for (int x = 0; x < image.width; ++x) dst[x] = Unpremultiply(row[x]);
    }
    return image;
}

}  // namespace orvane::gfx
