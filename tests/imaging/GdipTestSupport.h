// Small pictures and pixel reads shared by the GDI+ wrapper tests.
#pragma once

#include "imaging/GdipBitmap.h"
#include "platform/gfx/ImageCodec.h"

namespace orvane::testing {

// A PNG of width x height whose pixel (x, y) is `colour(x, y)` (straight ARGB).
template <typename Fn>
ByteArray MakePng(int width, int height, Fn colour) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) image.At(x, y) = colour(x, y);
    }
    return gfx::EncodeImage(image, gfx::ImageFormat::kPng);
}

inline gfx::ArgbImage Decode(const ByteArray& bytes) {
    gfx::DecodeResult r = gfx::DecodeImage(bytes);
    return r.ok() ? r.image.frames[0].image : gfx::ArgbImage{};
}

// The straight ARGB pixel of a wrapper's bitmap, read through LockBits.
inline std::uint32_t PixelOf(GdipBitmap& bitmap, int x, int y) {
    gdiplus::BitmapData data;
    if (!bitmap.LockBits({x, y, 1, 1}, gdiplus::kImageLockModeRead, gdiplus::kPixelFormat32bppArgb, data))
        return 0xDEAD;
    std::uint32_t v = *static_cast<std::uint32_t*>(data.scan0);
    bitmap.UnlockBits(data);
    return v;
}

}  // namespace orvane::testing
