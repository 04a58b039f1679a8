/*
 * Tests GdipGraphics drawing onto GdipBitmap targets: stretched image draws, draws through image
 * attributes (a colour matrix and colour keys), and how zero, negative and NaN sizes are handled.
 * Pictures come from MakePng, and pens and brushes are made with raw gdiplus calls and then
 * wrapped by Held so the graphics methods can take them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "GdipTestSupport.h"
#include "imaging/GdipGraphics.h"
#include "imaging/GdipImageAttributes.h"
#include "platform/gdiplus/Shapes.h"

namespace orvane {
namespace {

// Eight columns of distinct opaque colours, eight rows high.
ByteArray Stripes() {
    // Red grows as x * 0x1F (0 to 0xD9) and blue is a constant 0x40, so each column can be told
    // apart.
    return testing::MakePng(8, 8,
                            [](int x, int) { return 0xFF000000u | std::uint32_t(x * 0x1F) << 16 | 0x40; });
}

// A pen or brush held by the plain wrapper base.
GdipObject Held(gdiplus::Handle h) {
    GdipObject object;
    object.SetHandle(h);
    return object;
}

TEST(GdipGraphics, DrawImageRectStretchesTheWholeImage) {
    GdipBitmap target, picture;
    ASSERT_TRUE(target.CreateFromScan0(100, 130));
    ASSERT_TRUE(picture.CreateFromBytes(Stripes()));
    GdipGraphics g;
    ASSERT_TRUE(g.FromImage(target));
    ASSERT_TRUE(g.SetInterpolationMode(5));  // nearest neighbour
    // Drawing 8 x 8 into 80 x 120 makes each source column 10 pixels wide and each row 15 high.
    // Target (35, 60) reads source (35 / 10, 60 / 15) = (3, 4), and (79, 119) reads (7, 7).
    // Anything at x 80 or y 120 is outside the drawn rectangle and stays zero.
    ASSERT_TRUE(g.DrawImageRect(picture, 0, 0, 80, 120));
    EXPECT_EQ(testing::PixelOf(target, 0, 0), testing::PixelOf(picture, 0, 0));
    EXPECT_EQ(testing::PixelOf(target, 79, 119), testing::PixelOf(picture, 7, 7));
    EXPECT_EQ(testing::PixelOf(target, 35, 60), testing::PixelOf(picture, 3, 4));
    EXPECT_EQ(testing::PixelOf(target, 80, 10), 0u);
    EXPECT_EQ(testing::PixelOf(target, 10, 120), 0u);
}

TEST(GdipGraphics, EmptyObjectsAndAttributes) {
    GdipGraphics empty;
    // The status is reset so that each check sees only what the next call sets. An empty graphics
    // makes no call and leaves 0, while an empty attributes object's Dispose sets 2.
    lastGdipStatus = 0;
    EXPECT_FALSE(empty.Delete());
    EXPECT_EQ(lastGdipStatus.load(), 0);
    GdipImageAttributes noAttributes;
    EXPECT_FALSE(noAttributes.Dispose());
    EXPECT_EQ(lastGdipStatus.load(), 2);

    GdipBitmap target, picture;
    ASSERT_TRUE(target.CreateFromScan0(8, 8));
    ASSERT_TRUE(picture.CreateFromBytes(Stripes()));
    GdipGraphics g;
    ASSERT_TRUE(g.FromImage(target));
    ASSERT_TRUE(g.DrawImageRectRect(picture, 0, 0, 8, 8, 0, 0, 8, 8, 2, &noAttributes));
    EXPECT_EQ(testing::PixelOf(target, 3, 3), testing::PixelOf(picture, 3, 3));

    // Alpha 128 through a colour matrix halves every pixel's alpha (the toolkit's alpha draw).
    GdipImageAttributes half;
    ASSERT_TRUE(half.Create());
    ColorMatrix25 m{};
    // The 25 floats form a 5 x 5 matrix row by row. Stepping by i * 6 walks the diagonal (0, 6,
    // 12, 18, 24) to make the identity. m[18] is the alpha-to-alpha entry, so alpha 255 becomes
    // 128.
    for (int i = 0; i < 5; ++i) m[i * 6] = 1;
    m[18] = 128 / 255.0f;
    ASSERT_TRUE(half.SetColorMatrix(m, std::nullopt, 0, 1));
    ASSERT_TRUE(g.Clear(0));
    ASSERT_TRUE(g.DrawImageRectRect(picture, 0, 0, 8, 8, 0, 0, 8, 8, 2, &half));
    EXPECT_EQ(testing::PixelOf(target, 2, 2) >> 24, 128u);
    EXPECT_FALSE(g.DrawImageRectRect(picture, 0, 0, 8, 8, 0, 0, 8, 8, 3));  // only pixel units
    EXPECT_EQ(lastGdipStatus.load(), 6);

    PaletteRecord palette{0, 2, {0xFF000000, 0xFFFFFFFF}};
    // Black lies inside the key range 0xFF000000..0xFF101010, so palette entry 0 is keyed out to
    // 0.
    ASSERT_TRUE(half.SetColorKeys(0xFF000000, 0xFF101010, 1));
    ASSERT_TRUE(half.GetAdjustedPalette(palette, 1));
    EXPECT_EQ(palette.entries[0], 0u);  // keyed out
}

TEST(GdipGraphics, ZeroAndNegativeSizesKeepTheGraphicsUsable) {
    GdipBitmap target, picture;
    ASSERT_TRUE(target.CreateFromScan0(16, 16));
    ASSERT_TRUE(picture.CreateFromBytes(Stripes()));
    GdipGraphics g;
    ASSERT_TRUE(g.FromImage(target));
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // An empty source or destination draws nothing yet still returns true, and the graphics stays
    // usable. Only the NaN coordinate below is refused.
    EXPECT_TRUE(g.DrawImageRectRect(picture, 0, 0, 0, 0, 0, 0, 8, 8));
    EXPECT_TRUE(g.DrawImageRectRect(picture, 0, 0, 8, 8, 0, 0, 0, -3));
    EXPECT_FALSE(g.DrawImageRectRect(picture, nan, 0, 8, 8, 0, 0, 8, 8));
    gdiplus::Handle pen, brush;
    ASSERT_EQ(gdiplus::GdipCreatePen1(0xFF000000, 1, 0, &pen), gdiplus::Status::kOk);
    ASSERT_EQ(gdiplus::GdipCreateSolidFill(0xFF0000FF, &brush), gdiplus::Status::kOk);
    GdipObject penObject = Held(pen), brushObject = Held(brush);
    EXPECT_TRUE(g.DrawEllipse(penObject, 4, 4, -8, 0));
    EXPECT_TRUE(g.FillEllipse(brushObject, 4, 4, 0, -2));
    EXPECT_FALSE(g.DrawLines(penObject, {}));

    EXPECT_TRUE(g.FillPolygon(brushObject, {{0, 0}, {16, 0}, {16, 16}, {0, 16}}));
    EXPECT_EQ(testing::PixelOf(target, 8, 8), 0xFF0000FFu);
    EXPECT_TRUE(g.SetInterpolationMode(5));
    // A width of -16 starting at x 16 mirrors the draw, so source column 0 lands on target column
    // 15.
    EXPECT_TRUE(g.DrawImageRectRect(picture, 16, 0, -16, 16, 0, 0, 8, 8));  // mirrored
    EXPECT_EQ(testing::PixelOf(target, 15, 0), testing::PixelOf(picture, 0, 0));
    EXPECT_TRUE(g.SetSmoothingMode(4));
    EXPECT_EQ(g.GetSmoothingMode(), 4);
    EXPECT_TRUE(g.DrawLine(penObject, 0, 15, 15, 15));
    EXPECT_EQ(testing::PixelOf(target, 8, 15) >> 24, 255u);
}

}  // namespace
}  // namespace orvane
