// The runtime's text ordinal on plain pixel buffers: glyphs, alignment, trimming, "&" marks, alpha.
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/TextDrawing.h"

namespace orvane::runtime {
namespace {

// Owns a zeroed buffer of 32-bit pixels and the OrvCanvas view the runtime draws into; the view's
// stride is w * 4 bytes, one uint32_t per pixel, and it points into this object's own vector, so
// copying a Canvas would leave the copy's view on the original's pixels.
struct Canvas {
    int width, height;
    std::vector<uint32_t> pixels;
    OrvCanvas view;
    Canvas(int w, int h)
        : width(w), height(h), pixels(std::size_t(w * h), 0), view{pixels.data(), w, h, w * 4} {}
};

// The minimums start at 1 << 30 and the maximums at -1 so the first drawn pixel sets all four; an
// untouched canvas leaves count at 0 with each minimum above its maximum.
struct Box {
    int minX = 1 << 30, minY = 1 << 30, maxX = -1, maxY = -1;
    int count = 0;
};

// A pixel counts as drawn when its top byte, the alpha, is nonzero; the colour bytes are ignored.
Box Drawn(const Canvas& c) {
    Box b;
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x) {
            if ((c.pixels[std::size_t(y * c.width + x)] >> 24) == 0) continue;
            b.minX = std::min(b.minX, x), b.maxX = std::max(b.maxX, x);
            b.minY = std::min(b.minY, y), b.maxY = std::max(b.maxY, y);
            ++b.count;
        }
    }
    return b;
}

std::u16string U16(const char16_t* s) {
    return s;
}

// Measures the whole canvas after drawing, so on a canvas drawn before, the box also takes in the
// earlier pixels. DrawTextOnCanvas gets no length, so the terminator that c_str() supplies marks
// the end of the 16-bit text.
Box Draw(Canvas& c, const std::u16string& text, LayoutBox box, OrvStringFormat format,
         uint32_t argb = 0xFF000000, float size = 15) {
    OrvFont font{"微软雅黑", size, 0};
    DrawTextOnCanvas(&c.view, reinterpret_cast<const uint16_t*>(text.c_str()), box, &font, argb, &format);
    return Drawn(c);
}

TEST(TextDrawing, ChineseGlyphsInTheAliasedFaceLeavePixels) {
    Canvas c(80, 40);
    // The fourth format field, trimming, is 1 here.
    Box b = Draw(c, U16(u"您好"), {4, 4, 72, 32}, {0, 0, 0, 1, 0});
    // More than 40 drawn pixels rules out a stray dot or two, and the box spans x 4 to 76, so all
    // ink must fall in that range.
    EXPECT_GT(b.count, 40);
    EXPECT_GE(b.minX, 4);
    EXPECT_LT(b.maxX, 76);
}

TEST(TextDrawing, AlignmentPlacesTheTextInTheBox) {
    struct Case {
        int32_t align, lineAlign, flags;
    };
    const LayoutBox box{10, 10, 200, 60};
    // The format fields are flags, align, lineAlign, trimming and prefix mode; each case uses the
    // same value for both alignments, once wrapping and once with ORV_FORMAT_NO_WRAP.
    for (const Case& k : {Case{0, 0, 0}, Case{1, 1, 0}, Case{2, 2, 0}, Case{0, 0, ORV_FORMAT_NO_WRAP},
                          Case{1, 1, ORV_FORMAT_NO_WRAP}, Case{2, 2, ORV_FORMAT_NO_WRAP}}) {
        SCOPED_TRACE(::testing::Message() << k.align << " " << k.lineAlign << " " << k.flags);
        Canvas c(220, 80);
        Box b = Draw(c, U16(u"Orvane 启动器"), box, {k.flags, k.align, k.lineAlign, 0, 0});
        ASSERT_GT(b.count, 0);
        // The box spans x 10 to 210 and y 10 to 70, so its centre is (110, 40), which the centred
        // cases must hit within 4 pixels.
        const float midX = (b.minX + b.maxX) / 2.0f, midY = (b.minY + b.maxY) / 2.0f;
        if (k.align == 0) {
            // Near alignment: ink starts at most 3 pixels right of the box's left edge at x 10.
            EXPECT_LE(b.minX, 13);
        }
        if (k.align == 1) {
            EXPECT_NEAR(midX, 110, 4);
        }
        if (k.align == 2) {
            // Far alignment: the box ends at x 210, so ink must reach within 5 pixels of it.
            EXPECT_GE(b.maxX, 205);
        }
        if (k.lineAlign == 0) {
            // Ink must start within 6 pixels of the box's top at y 10.
            EXPECT_LE(b.minY, 16);
        }
        if (k.lineAlign == 1) {
            EXPECT_NEAR(midY, 40, 4);
        }
        if (k.lineAlign == 2) {
            // The box's bottom is y 70; the last ink row must lie within 8 pixels of it.
            EXPECT_GE(b.maxY, 62);
        }
    }
}

TEST(TextDrawing, TrimmingAndClippingKeepALongLineInsideTheBox) {
    struct Case {
        int32_t flags, trimming;
        bool inside;
    };
    // At font size 15 this line is far wider than the 120-pixel box, which spans x 10 to 130.
    const std::u16string text = u"一段很长的说明文字 that goes on well past the right edge";
    const LayoutBox box{10, 5, 120, 24};
    // Trimming 3, 4 and 5 with clipping off must keep ink left of 130, as must the clipped case
    // without trimming; only the case with neither trimming nor clipping runs past the edge, and
    // the test requires it to.
    for (const Case& k :
         {Case{ORV_FORMAT_NO_WRAP | ORV_FORMAT_NO_CLIP, 3, true},
          Case{ORV_FORMAT_NO_WRAP | ORV_FORMAT_NO_CLIP, 4, true},
          Case{ORV_FORMAT_NO_WRAP | ORV_FORMAT_NO_CLIP, 5, true}, Case{ORV_FORMAT_NO_WRAP, 0, true},
          Case{ORV_FORMAT_NO_WRAP | ORV_FORMAT_NO_CLIP, 0, false}}) {
        SCOPED_TRACE(::testing::Message() << k.flags << " " << k.trimming);
        Canvas c(300, 40);
        Box b = Draw(c, text, box, {k.flags, 0, 0, k.trimming, 0});
        ASSERT_GT(b.count, 0);
        EXPECT_GE(b.minX, 10);
        // Both directions are checked: maxX must be below 130 exactly in the cases marked inside.
        EXPECT_EQ(b.maxX < 130, k.inside) << b.maxX;
    }
}

TEST(TextDrawing, LineLimitDrawsOnlyWholeLines) {
    const std::u16string text = u"第一行文字 第二行文字 第三行文字 第四行文字";
    // Two canvases, so one drawing's pixels never enter the other's bounding box.
    Canvas wrapped(200, 100), limited(200, 100);
    // Room for two lines and a half.
    Box all = Draw(wrapped, text, {0, 0, 60, 50}, {ORV_FORMAT_NO_CLIP, 0, 0, 0, 0});
    Box whole = Draw(limited, text, {0, 0, 60, 50}, {ORV_FORMAT_LINE_LIMIT, 0, 0, 0, 0});
    // Without clipping the wrapped lines run below the box's bottom at 50, while
    // ORV_FORMAT_LINE_LIMIT leaves out the line that would only partly fit.
    EXPECT_GT(all.maxY, 50);
    EXPECT_LT(whole.maxY, 50);
    EXPECT_GT(whole.count, 0);
}

TEST(TextDrawing, AmpersandMarksFollowTheHotkeyPrefix) {
    const std::u16string text = u"&File && more";
    // The fifth format field is the prefix mode: 0 draws "&" as text, 1 shows marks, 2 hides them.
    const OrvStringFormat none{ORV_FORMAT_NO_WRAP, 0, 0, 0, 0}, show{ORV_FORMAT_NO_WRAP, 0, 0, 0, 1},
        hide{ORV_FORMAT_NO_WRAP, 0, 0, 0, 2};
    Canvas a(200, 30), s(200, 30), h(200, 30);
    Box drawn = Draw(a, text, {2, 2, 0, 0}, none);
    Box shown = Draw(s, text, {2, 2, 0, 0}, show);
    Box hidden = Draw(h, text, {2, 2, 0, 0}, hide);
    // The mark is drawn only without prefix processing: that text is one "&" wider.
    EXPECT_GT(drawn.maxX, hidden.maxX + 4);
    // Showing and hiding both drop the marks from the text, so their ink ends in the same column.
    EXPECT_EQ(shown.maxX, hidden.maxX);
    // Shown marks underline the "F": more pixels, reaching lower than the hidden form.
    EXPECT_GT(shown.count, hidden.count);
    EXPECT_GE(shown.maxY, hidden.maxY);
    int underlined = -1;
    // Mode 1 drops the single "&", folds "&&" into one "&" and reports the shown index of the
    // marked letter, 0 for the F.
    EXPECT_EQ(ShownText(reinterpret_cast<const uint16_t*>(text.c_str()), 1, underlined), "File & more");
    EXPECT_EQ(underlined, 0);
    // Mode 0 returns the text unchanged; underlined held 0 from the call above, so the -1 shows
    // the call resets it when nothing is marked.
    EXPECT_EQ(ShownText(reinterpret_cast<const uint16_t*>(text.c_str()), 0, underlined), "&File && more");
    EXPECT_EQ(underlined, -1);
}

TEST(TextDrawing, GreyTextOnATransparentCanvasHasNoColourFringesAndPremultipliedAlpha) {
    struct Case {
        uint32_t argb;
        uint32_t maxAlpha;
    };
    // The brightest alpha must equal the colour's own alpha: 0xFF is 255 and the half-transparent
    // black's 0x80 is 128.
    for (const Case& k : {Case{0xFF808080, 255}, Case{0xFFFFFFFF, 255}, Case{0x80000000, 128}}) {
        SCOPED_TRACE(::testing::Message() << std::hex << k.argb);
        Canvas c(160, 30);
        Box b = Draw(c, U16(u"灰色 Grey text"), {2, 2, 156, 26}, {0, 0, 0, 0, 0}, k.argb);
        ASSERT_GT(b.count, 0);
        uint32_t top = 0;
        for (uint32_t p : c.pixels) {
            // Each pixel, drawn or not, must have equal red, green and blue, so grey text gains no
            // coloured edges, and no channel may exceed alpha, which premultiplied ARGB requires.
            uint32_t a = p >> 24, r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, bl = p & 0xFF;
            ASSERT_TRUE(r == g && g == bl) << std::hex << p;
            ASSERT_LE(r, a) << std::hex << p;
            top = std::max(top, a);
        }
        EXPECT_EQ(top, k.maxAlpha);
    }
}

TEST(TextDrawing, MissingOrBadArgumentsDrawNothing) {
    Canvas c(40, 20);
    OrvFont font{"微软雅黑", 12, 0};
    const std::u16string text = u"字";
    const auto* t = reinterpret_cast<const uint16_t*>(text.c_str());
    // A stride of 40 bytes is a quarter of the 160 bytes a 40-pixel row of 32-bit pixels takes.
    OrvCanvas badStride{c.pixels.data(), 40, 20, 40};
    // Each call lacks one thing: canvas, text, font, a usable stride, or any alpha in the colour;
    // together they must leave every pixel untouched.
    DrawTextOnCanvas(nullptr, t, {0, 0, 40, 20}, &font, 0xFF000000, nullptr);
    DrawTextOnCanvas(&c.view, nullptr, {0, 0, 40, 20}, &font, 0xFF000000, nullptr);
    DrawTextOnCanvas(&c.view, t, {0, 0, 40, 20}, nullptr, 0xFF000000, nullptr);
    DrawTextOnCanvas(&badStride, t, {0, 0, 40, 20}, &font, 0xFF000000, nullptr);
    DrawTextOnCanvas(&c.view, t, {0, 0, 40, 20}, &font, 0x00000000, nullptr);
    EXPECT_EQ(Drawn(c).count, 0);
    // A null format is the default one: wrapped, near, drawn.
    DrawTextOnCanvas(&c.view, t, {0, 0, 40, 20}, &font, 0xFF000000, nullptr);
    EXPECT_GT(Drawn(c).count, 0);
}

// A sheet of the forms above, saved beside the test program for a person to look at.
TEST(TextDrawing, SheetForLooking) {
    Canvas c(320, 200);
    // An opaque background so the white and translucent text can be seen in the saved image.
    for (uint32_t& p : c.pixels) p = 0xFF2B5797;
    // Trimming 3 and 5, centring both ways, far alignment, and shown marks with wrapping, each on
    // its own row of the sheet.
    const OrvStringFormat ellipsis{ORV_FORMAT_NO_WRAP, 0, 0, 3, 0}, path{ORV_FORMAT_NO_WRAP, 0, 0, 5, 0},
        centre{ORV_FORMAT_NO_WRAP, 1, 1, 0, 0}, right{ORV_FORMAT_NO_WRAP, 2, 0, 0, 0}, marks{0, 0, 0, 0, 1};
    Draw(c, u"您好，Orvane 启动器", {8, 4, 300, 24}, ellipsis, 0xFFFFFFFF, 18);
    Draw(c, u"一段很长的说明文字 that goes on past the edge", {8, 32, 180, 22}, ellipsis, 0xFFFFFFFF);
    Draw(c, u"/home/player/.minecraft/versions/1.20.1/1.20.1.jar", {8, 56, 180, 22}, path, 0xFFFFFFFF);
    Draw(c, u"居中 centre", {8, 80, 300, 30}, centre, 0xFFFFFF00);
    Draw(c, u"右对齐 right", {8, 112, 300, 22}, right, 0xC0FFFFFF);
    Draw(c, u"&File 文件(&F)", {8, 140, 300, 24}, marks, 0xFFFFFFFF);
    // The cairo surface wraps the vector's memory without copying, and ARGB32 with a stride of
    // width * 4 matches the canvas layout, so the PNG shows the pixels exactly as drawn; it is
    // destroyed while the buffer is still alive.
    cairo_surface_t* s =
        cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(c.pixels.data()),
                                            CAIRO_FORMAT_ARGB32, c.width, c.height, c.width * 4);
    EXPECT_EQ(cairo_surface_write_to_png(s, "text_drawing_sheet.png"), CAIRO_STATUS_SUCCESS);
    cairo_surface_destroy(s);
}

}  // namespace
}  // namespace orvane::runtime
