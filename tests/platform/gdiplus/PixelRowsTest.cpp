// Bitmaps made from rows and locked for reading hand out each pixel as the format asks, whatever
// the rows' padding and the locked area.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <vector>

#include "platform/gdiplus/Image.h"
#include "platform/gfx/Color.h"

namespace orvane::gdiplus {
namespace {

// 37 pixels give 148 bytes per row, and the 12 padding bytes make the source stride 160. As 24bpp,
// 37 × 3 = 111 bytes is not a multiple of 4, so the locked rows need their own padding.
constexpr int kWidth = 37, kHeight = 5, kPadding = 12;

std::vector<std::uint8_t> StraightRows() {
    // A fixed seed makes every run use the same pixels, so failures can be reproduced.
    std::mt19937 random(7);
    std::vector<std::uint8_t> rows(std::size_t(kWidth * 4 + kPadding) * kHeight);
    for (std::uint8_t& b : rows) b = std::uint8_t(random());
    // Fully clear and fully opaque pixels take their own paths through premultiplication.
    rows[3] = 0, rows[7] = 255, rows[kWidth * 4 + kPadding + 11] = 0;
    return rows;
}

gfx::Argb StraightAt(const std::vector<std::uint8_t>& rows, int x, int y) {
    gfx::Argb v;
    // Each row starts at y × 160 and each pixel at x × 4; memcpy avoids an unaligned read.
    std::memcpy(&v, rows.data() + std::size_t(y) * (kWidth * 4 + kPadding) + std::size_t(x) * 4, 4);
    return v;
}

TEST(PixelRows, LockedForReadingEachFormatMatchesEachPixel) {
    const std::vector<std::uint8_t> rows = StraightRows();
    Handle bitmap;
    ASSERT_EQ(GdipCreateBitmapFromScan0(kWidth, kHeight, kWidth * 4 + kPadding, kPixelFormat32bppArgb,
                                        rows.data(), &bitmap),
              Status::kOk);
    // A locked area of 32 × 3 pixels starting at (3,1), so neither the origin nor the full width
    // is used.
    const Rect area{3, 1, kWidth - 5, kHeight - 2};
    for (const std::int32_t format :
         {kPixelFormat32bppArgb, kPixelFormat32bppPArgb, kPixelFormat32bppRgb, kPixelFormat24bppRgb}) {
        // 24bpp pixels take three bytes; all other formats take four.
        const int bpp = format == kPixelFormat24bppRgb ? 3 : 4;
        BitmapData data;
        ASSERT_EQ(GdipBitmapLockBits(bitmap, &area, kImageLockModeRead, format, &data), Status::kOk);
        for (int y = 0; y < area.height; ++y)
            for (int x = 0; x < area.width; ++x) {
                const gfx::Argb straight = StraightAt(rows, area.x + x, area.y + y);
                // PArgb expects premultiplied values, Argb the bytes unchanged, and both Rgb
                // formats an opaque alpha. The 24bpp comparison never reaches the alpha byte.
                const gfx::Argb want = format == kPixelFormat32bppPArgb  ? gfx::Premultiply(straight)
                                       : format == kPixelFormat32bppArgb ? straight
                                                                         : straight | 0xFF000000u;
                // Rows are stepped by data.stride, not width × bpp, because locked rows may be
                // padded.
                const auto* got = static_cast<const std::uint8_t*>(data.scan0) +
                                  std::size_t(y) * data.stride + std::size_t(x) * bpp;
                for (int i = 0; i < bpp; ++i)
                    ASSERT_EQ(got[i], std::uint8_t(want >> (8 * i))) << format << " " << x << "," << y;
            }
        // Each lock is released before the bitmap is locked in the next format.
        ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &data), Status::kOk);
    }
    EXPECT_EQ(GdipDisposeImage(bitmap), Status::kOk);
}

TEST(PixelRows, ABitmapFilledInPlaceHoldsEveryPixelWrittenAndARefusedFillMakesNone) {
    const std::vector<std::uint8_t> rows = StraightRows();
    Handle bitmap;
    ASSERT_EQ(CreateBitmapFilled(
                  kWidth, kHeight,
                  [&](Argb* pixels) {
                      for (int y = 0; y < kHeight; ++y)
                          for (int x = 0; x < kWidth; ++x) pixels[y * kWidth + x] = StraightAt(rows, x, y);
                      return true;
                  },
                  &bitmap),
              Status::kOk);
    std::int32_t format = 0;
    EXPECT_EQ(GdipGetImagePixelFormat(bitmap, &format), Status::kOk);
    // A filled bitmap is straight, not premultiplied, 32bpp ARGB.
    EXPECT_EQ(format, kPixelFormat32bppArgb);
    BitmapData data;
    // A null area locks the whole bitmap.
    ASSERT_EQ(GdipBitmapLockBits(bitmap, nullptr, kImageLockModeRead, kPixelFormat32bppArgb, &data),
              Status::kOk);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            gfx::Argb got;
            std::memcpy(
                &got, static_cast<const std::uint8_t*>(data.scan0) + std::size_t(y) * data.stride + x * 4, 4);
            ASSERT_EQ(got, StraightAt(rows, x, y)) << x << "," << y;
        }
    ASSERT_EQ(GdipBitmapUnlockBits(bitmap, &data), Status::kOk);
    EXPECT_EQ(GdipDisposeImage(bitmap), Status::kOk);

    bool called = false;
    Handle none;
    EXPECT_EQ(CreateBitmapFilled(
                  kWidth, kHeight,
                  [&](Argb*) {
                      called = true;
                      return false;
                  },
                  &none),
              Status::kGenericError);
    EXPECT_TRUE(called);
    EXPECT_FALSE(none);
    // A size no bitmap may have is refused before anything is written.
    called = false;
    EXPECT_EQ(CreateBitmapFilled(
                  1 << 20, 1 << 20,
                  [&](Argb*) {
                      called = true;
                      return true;
                  },
                  &none),
              Status::kOutOfMemory);
    EXPECT_FALSE(called);
    EXPECT_FALSE(none);
}

}  // namespace
}  // namespace orvane::gdiplus
