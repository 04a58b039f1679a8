/*
 * Turns an icon or a GDI bitmap into a bitmap of the drawing layer in two reads. The first read
 * asks only for the size. The second fills a buffer of exactly that many pixels. The pixels are
 * then turned from premultiplied into straight ARGB and passed to createImage.
 */
#include "runtime/ImageConversion.h"

#include <algorithm>

#include "runtime/Services.h"

namespace orvane::runtime {

namespace {

using ReadPixelsFn = int32_t (*)(OrvWord, int32_t*, int32_t*, uint32_t*, int64_t);

// Pictures larger than this are not taken: the size comes from another component.
constexpr int64_t kMaxPixels = int64_t{16384} * 16384;

OrvWord Convert(ReadPixelsFn read, OrvWord handle) {
    const auto& s = Program().services;
    // Without the reader or createImage in the services there is nothing to convert with, so the
    // answer is 0.
    if (!read || !s.createImage) return 0;
    int32_t width = 0;
    int32_t height = 0;
    // A null buffer with capacity 0 asks only for the width and height.
    if (!read(handle, &width, &height, nullptr, 0) || width <= 0 || height <= 0) return 0;
    const int64_t count = int64_t{width} * height;
    // The limit is 16384 × 16384, which is 268,435,456 pixels or 1 GiB of words. A 16384-square
    // picture passes; 16385 × 16384 is refused.
    if (count > kMaxPixels) return 0;
    std::vector<uint32_t> pixels(static_cast<std::size_t>(count));
    int32_t w = 0;
    int32_t h = 0;
    // A size that differs between the two reads means the picture changed between them, so it is
    // refused rather than trusted.
    if (!read(handle, &w, &h, pixels.data(), count) || w != width || h != height) return 0;
    Unpremultiply(pixels);
    return s.createImage(width, height, pixels.data());
}

}  // namespace

void Unpremultiply(std::vector<uint32_t>& pixels) {
    for (uint32_t& p : pixels) {
        const uint32_t a = p >> 24;
        // Opaque pixels are already straight ARGB, and a zero alpha becomes transparent black
        // instead of a division by zero.
        if (a == 255) continue;
        if (a == 0) {
            p = 0;
            continue;
        }
        // Each channel is rounded as c × 255 / a. For a = 128 and c = 64 that is (16320 + 64) /
        // 128 = 128. A channel above its alpha would pass 255, so it is clamped to 255.
        auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
        p = (a << 24) | (channel((p >> 16) & 0xFF) << 16) | (channel((p >> 8) & 0xFF) << 8) |
            channel(p & 0xFF);
    }
}

OrvWord BitmapFromIcon(OrvWord icon) {
    return Convert(Program().services.readIconPixels, icon);
}

OrvWord BitmapFromHBitmap(OrvWord bitmap) {
    return Convert(Program().services.readBitmapPixels, bitmap);
}

}  // namespace orvane::runtime
