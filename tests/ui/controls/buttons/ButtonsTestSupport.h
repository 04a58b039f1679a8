// Pictures and pixels for the button tests.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/ImageCodec.h"
#include "ui/core/ControlTestSupport.h"

namespace orvane::testing {

// A PNG of `width` x `height` whose columns take the colours in turn, each `band` pixels wide.
inline std::vector<std::uint8_t> BandsPng(int width, int height, const std::vector<gfx::Argb>& colours,
                                          int band) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) image.At(x, y) = colours[(x / band) % colours.size()];
    return gfx::EncodeImage(image, gfx::ImageFormat::kPng);
}

inline gfx::Argb PixelOf(const UiControl& control, int x, int y) {
    return gfx::Unpremultiply(control.Fields().canvas.Pixel(x, y));
}

// Whether two colours differ by at most one step per channel (premultiplying rounds either way).
inline bool NearColour(gfx::Argb a, gfx::Argb b) {
    for (int shift = 0; shift < 32; shift += 8) {
        const int x = (a >> shift) & 255, y = (b >> shift) & 255;
        if (x - y > 1 || y - x > 1) return false;
    }
    return true;
}

}  // namespace orvane::testing
