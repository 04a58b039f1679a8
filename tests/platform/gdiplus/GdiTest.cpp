/*
 * Exercises the GDI-style drawing layer. Device contexts are backed by top-down DIB sections, clip
 * regions limit BitBlt, and regions can be combined and hit-tested. Ownership rules are checked: a
 * selected bitmap can't be deleted, and stock objects survive deletion. A GDI+-style Graphics on a
 * DC stores premultiplied pixels, honours clip rectangles and refuses to draw while its DC is lent
 * out.
 */
#include <gtest/gtest.h>

#include "platform/gdiplus/Gdi.h"
#include "platform/gdiplus/Graphics.h"
#include "platform/gdiplus/Shapes.h"

namespace orvane::gdiplus {
namespace {

// Returns a memory DC with a freshly made DIB selected into it; the pixels start at zero.
Handle Canvas(int width, int height) {
    Handle dc = CreateCompatibleDC({});
    BitmapInfoHeader info;
    info.width = width;
    // A negative height makes the rows top-down, so y = 0 is the top row.
    info.height = -height;
    void* bits = nullptr;
    Handle dib = CreateDIBSection(dc, info, 0, &bits);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_NE(bits, nullptr);
    SelectObject(dc, dib);
    return dc;
}

TEST(Gdi, ClipRegionLimitsBlits) {
    Handle src = Canvas(4, 4), dst = Canvas(4, 4);
    DcSurface(src)->Fill(0xFF00FF00);
    // The round rect is one pixel larger than the canvas, so its cut corners, which include pixel
    // (0,0), fall outside the clip.
    Handle rgn = CreateRoundRectRgn(0, 0, 5, 5, 4, 4);  // corners cut
    EXPECT_EQ(SelectClipRgn(dst, rgn), kComplexRegion);
    EXPECT_TRUE(BitBlt(dst, 0, 0, 4, 4, src, 0, 0, kSrcCopy));
    // The clipped corner keeps the destination's starting zero.
    EXPECT_EQ(DcSurface(dst)->Pixel(0, 0), 0u);
    EXPECT_EQ(DcSurface(dst)->Pixel(1, 1), 0xFF00FF00u);
    // An empty handle removes the clip.
    SelectClipRgn(dst, {});
    // Inverting XORs the source into the destination. The corner becomes 0 ^ green = green, and
    // the inside becomes green ^ green = 0.
    EXPECT_TRUE(BitBlt(dst, 0, 0, 4, 4, src, 0, 0, kSrcInvert));
    EXPECT_EQ(DcSurface(dst)->Pixel(0, 0), 0xFF00FF00u);
    EXPECT_EQ(DcSurface(dst)->Pixel(1, 1), 0u);

    Handle a = CreateRectRgn(0, 0, 4, 4), b = CreateRectRgn(2, 2, 6, 6), out = CreateRectRgn(0, 0, 0, 0);
    // XOR keeps only the parts of the two squares that don't overlap.
    EXPECT_EQ(CombineRgn(out, a, b, kRgnXor), kComplexRegion);
    // (3,3) lies in both squares, so it is excluded; (5,5) lies only in b.
    EXPECT_FALSE(PtInRegion(out, 3, 3));
    EXPECT_TRUE(PtInRegion(out, 5, 5));
    WinRect box;
    EXPECT_EQ(GetRgnBox(out, &box), kComplexRegion);
    // The bounding box spans both squares, so its right edge is b's 6.
    EXPECT_EQ(box.right, 6);
    for (Handle h : {rgn, a, b, out}) EXPECT_TRUE(DeleteObject(h));
    // The regions were deleted just above, so combining them is an error.
    EXPECT_EQ(CombineRgn(out, a, b, kRgnOr), kRegionError);
}

TEST(Gdi, SelectedBitmapsAndStockObjects) {
    Handle dc = Canvas(2, 2);
    Handle dib = CurrentBitmap(dc);
    // A bitmap still selected into a DC can't be deleted.
    EXPECT_FALSE(DeleteObject(dib));  // still selected
    Handle other = Canvas(2, 2);
    EXPECT_FALSE(SelectObject(other, dib));  // a bitmap lives in one DC at a time
    // Deleting a stock object reports success, but the object remains available.
    EXPECT_TRUE(DeleteObject(GetStockObject(kBlackBrush)));
    EXPECT_TRUE(GetStockObject(kBlackBrush));  // stock objects stay
    EXPECT_TRUE(DeleteDC(dc));
    // Once its DC is gone, the bitmap can be deleted.
    EXPECT_TRUE(DeleteObject(dib));
    EXPECT_FALSE(DeleteDC(dc));
    EXPECT_FALSE(BitBlt(dc, 0, 0, 1, 1, other, 0, 0, kSrcCopy));
    EXPECT_FALSE(GetDC(0));
    WinRect r;
    EXPECT_FALSE(GetWindowRect(0, &r));
}

TEST(Gdi, GraphicsOnADcDrawsPremultiplied) {
    Handle dc = Canvas(4, 1);
    Handle g, brush;
    ASSERT_EQ(GdipCreateFromHDC(dc, &g), Status::kOk);
    // 0x80FF0000 is half-transparent red in straight alpha.
    ASSERT_EQ(GdipCreateSolidFill(0x80FF0000, &brush), Status::kOk);
    ASSERT_EQ(GdipFillRectangle(g, brush, 0, 0, 2, 1), Status::kOk);
    // Premultiplied, red becomes 0xFF * 0x80 / 0xFF = 0x80, so the pixel reads 0x80800000.
    EXPECT_EQ(DcSurface(dc)->Pixel(0, 0), 0x80800000u);
    // The rectangle is two pixels wide and covers x = 0 and 1 only.
    EXPECT_EQ(DcSurface(dc)->Pixel(2, 0), 0u);
    Handle region;
    ASSERT_EQ(GdipCreateRegion(&region), Status::kOk);
    // The clip covers only pixel x = 3, so Clear changes nothing else.
    EXPECT_EQ(GdipSetClipRect(g, 3, 0, 1, 1, 0), Status::kOk);
    EXPECT_EQ(GdipGraphicsClear(g, 0xFF0000FF), Status::kOk);
    EXPECT_EQ(DcSurface(dc)->Pixel(2, 0), 0u);
    EXPECT_EQ(DcSurface(dc)->Pixel(3, 0), 0xFF0000FFu);
    EXPECT_EQ(GdipSetClipRegion(g, region, 0), Status::kOk);  // infinite: no clip
    Handle lent;
    EXPECT_EQ(GdipGetDC(g, &lent), Status::kOk);
    // While the DC is lent out, the Graphics refuses to draw.
    EXPECT_EQ(GdipGraphicsClear(g, 0), Status::kObjectBusy);
    EXPECT_EQ(GdipReleaseDC(g, lent), Status::kOk);
    EXPECT_EQ(GdipGraphicsClear(g, 0), Status::kOk);
    // With no clip, the clear after release zeroes the whole row.
    EXPECT_EQ(DcSurface(dc)->Pixel(0, 0), 0u);
    for (auto s : {GdipDeleteGraphics(g), GdipDeleteBrush(brush), GdipDeleteRegion(region)})
        EXPECT_EQ(s, Status::kOk);
}

}  // namespace
}  // namespace orvane::gdiplus
