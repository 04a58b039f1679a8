// The shared drawing helpers: colour tests, text blocks, access keys, rounded rectangles, the
// glow pictures and the text drawn with and without an effect.
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "ui/controls/Colours.h"
#include "ui/controls/Mnemonic.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/controls/TextBlock.h"
#include "ui/controls/TextDrawing.h"

namespace orvane {
namespace {

using testing::InkBox;
using testing::MaxAlpha;

TEST(DrawingHelpers, IsDarkOpaqueColourTable) {
    const struct {
        gfx::Argb color;
        bool dark;
    } cases[] = {
        {0xFFFFFFFF, false},                      // white
        {0xFFFFFF00, false},                      // yellow, luma 225.9
        {0xFF000000, true},  {0xFFFF0000, true},  // red 76.2
        {0xFF00FF00, true},                       // green 149.7
        {0xFF0000FF, true},                       // blue 29.1
        {0x80000000, false}, {0x81000000, true}, {0x00000000, false}, {0xFFBFBFBF, true},  // 191
        {0xFFC0C0C0, false},                                                               // 192
    };
    for (const auto& c : cases) EXPECT_EQ(IsDarkOpaqueColour(c.color), c.dark) << std::hex << c.color;
}

TEST(DrawingHelpers, TextBlocksKeepTheirBytes) {
    EXPECT_TRUE(TextBlock().IsNull());
    EXPECT_TRUE(TextBlock().Bytes().empty());
    const TextBlock block = TextBlock::FromNarrow("启动 A");
    const std::vector<std::uint8_t> bytes(block.Bytes().begin(), block.Bytes().end());
    EXPECT_EQ(bytes, (std::vector<std::uint8_t>{0x2F, 0x54, 0xA8, 0x52, 0x20, 0x00, 0x41, 0x00, 0, 0}));
    EXPECT_EQ(TextBlock::FromBytes(bytes), block);
    EXPECT_EQ(block.Narrow(), "启动 A");
    EXPECT_TRUE(TextBlock::FromWide(u"").empty());
    EXPECT_FALSE(TextBlock::FromWide(u"").IsNull());
    // U+8BBE has a byte above 0x80; U+4E2D and plain ASCII have none.
    EXPECT_TRUE(HasHighByte(TextBlock::FromWide(u"\u8BBE")));
    EXPECT_FALSE(HasHighByte(TextBlock::FromWide(u"\u4E2D")));
    EXPECT_FALSE(HasHighByte(TextBlock::FromWide(u"Play")));
    EXPECT_FALSE(HasHighByte(TextBlock::FromWide(u"\u0080")));
}

TEST(DrawingHelpers, RegisterMnemonicTable) {
    testing::KindsHost host;
    testing::RecordingControl control;
    const ControlHandle handle = control.Create(host.hwnd, 0, 0, 20, 20);
    const struct {
        const char* text;
        char32_t key;
    } cases[] = {{"&Open", U'O'}, {"Save &As", U'A'}, {"No mark", 0},  {"Last&", 0},
                 {"a&&b", U'&'},  {"设置(&S)", U'S'}, {"&设置", U'设'}};
    for (const auto& c : cases) {
        host.window.told.clear();
        EXPECT_EQ(MnemonicOf(c.text), c.key) << c.text;
        EXPECT_TRUE(RegisterMnemonic(handle, c.text)) << c.text;
        ASSERT_EQ(host.window.told.size(), 1u) << c.text;
        EXPECT_EQ(host.window.told[0].control, handle);
        EXPECT_EQ(host.window.told[0].key, c.key) << c.text;
    }
    // A control without a window: nothing sent.
    testing::RecordingControl loose;
    host.window.told.clear();
    EXPECT_FALSE(RegisterMnemonic(loose.GetHandle(), "&Open"));
    EXPECT_TRUE(host.window.told.empty());
}

TEST(DrawingHelpers, RoundRectArcBoxes) {
    const auto boxes = RoundRectArcBoxes({10, 20, 100, 50}, 8);
    EXPECT_EQ(boxes[0], (gfx::RectF{10, 20, 8, 8}));
    EXPECT_EQ(boxes[1], (gfx::RectF{101, 20, 8, 8}));
    EXPECT_EQ(boxes[2], (gfx::RectF{101, 61, 8, 8}));
    EXPECT_EQ(boxes[3], (gfx::RectF{10, 61, 8, 8}));
    const gfx::RectF bounds = RoundRectPath({10, 20, 100, 50}, 8).Bounds();
    EXPECT_NEAR(bounds.x, 10, 0.01);
    EXPECT_NEAR(bounds.y, 20, 0.01);
    EXPECT_NEAR(bounds.width, 99, 0.01);
    EXPECT_NEAR(bounds.height, 49, 0.01);

    // Filled, the shape leaves its corners empty and its middle covered.
    gfx::Surface s = *gfx::Surface::Create(120, 80);
    gfx::Painter p(s);
    p.SetAntialias(true);
    FillPathSolid(p, RoundRectPath({10, 20, 100, 50}, 16), 0xFF000000);
    EXPECT_EQ(gfx::AlphaOf(s.Pixel(10, 20)), 0u);
    EXPECT_EQ(gfx::AlphaOf(s.Pixel(108, 68)), 0u);
    EXPECT_EQ(gfx::AlphaOf(s.Pixel(60, 45)), 255u);
}

TEST(DrawingHelpers, GlowBitmapSizes) {
    const struct {
        gfx::RectF rect;
        float factor;
        gfx::Size first, second;
    } cases[] = {
        {{0, 0, 100, 20}, 3.0f, {107, 27}, {35, 9}},
        {{5, 5, 100.9f, 20.5f}, 1.0f, {107, 27}, {107, 27}},
        {{0, 0, 0, 0}, 3.0f, {7, 7}, {2, 2}},
        {{0, 0, -7, 10}, 3.0f, {0, 17}, {0, 5}},
        // A factor that cannot shrink keeps the first size instead of dividing by zero.
        {{0, 0, 10, 10}, 0.0f, {17, 17}, {17, 17}},
        {{0, 0, 10, 10}, -2.0f, {17, 17}, {17, 17}},
    };
    for (const auto& c : cases) {
        const GlowSizes sizes = GlowBitmapSizes(c.rect, c.factor);
        EXPECT_EQ(sizes.first, c.first) << c.rect.width << " " << c.factor;
        EXPECT_EQ(sizes.second, c.second) << c.rect.width << " " << c.factor;
    }
}

TEST(DrawingHelpers, EffectColourAndOpaqueTextAtAlpha254) {
    EXPECT_EQ(DefaultEffectColour(0xFF000000), 0x55FFFFFFu);
    EXPECT_EQ(DefaultEffectColour(0xFFFFFFFF), 0x4B000000u);
    EXPECT_EQ(DefaultEffectColour(0x40000000), 0x4B000000u);

    const FontHandle font = CreateGdipFont("微软雅黑", 24, kFontStyleBold);
    ASSERT_TRUE(font);
    const StringFormat format = CreateStringFormat(kFormatNoWrap);
    const gfx::RectF rect{10, 10, 200, 40};

    // Opaque text without the ClearType hint: alpha 254 at most, no effect around it.
    gfx::Surface plain = *gfx::Surface::Create(220, 60);
    {
        gfx::Painter p(plain);
        DrawTextWithEffect(p, rect, u"MMM", font, 0xFF000000, format);
    }
    EXPECT_EQ(MaxAlpha(plain), 254u);
    const gfx::Rect ink = InkBox(plain);
    ASSERT_FALSE(ink.IsEmpty());

    // A glow with the chosen colour: white at alpha 85 reaches past the glyphs.
    gfx::Surface glow = *gfx::Surface::Create(220, 60);
    {
        gfx::Painter p(glow);
        DrawTextGlow(p, rect, u"MMM", font, format, DefaultEffectColour(0xFF000000));
    }
    const gfx::Rect glowInk = InkBox(glow);
    EXPECT_LT(glowInk.x, ink.x);
    EXPECT_GT(glowInk.right(), ink.right());
    const gfx::Argb sample = gfx::Unpremultiply(glow.Pixel(ink.x - 1, ink.y + ink.height / 2));
    EXPECT_GT(gfx::AlphaOf(sample), 0u);
    EXPECT_EQ(gfx::RedOf(sample), 255u);
    EXPECT_EQ(gfx::BlueOf(sample), 255u);

    // With effect 3, the text sits over the glow: darker pixels in the glyphs, light around.
    gfx::Surface both = *gfx::Surface::Create(220, 60);
    {
        gfx::Painter p(both);
        DrawTextWithEffect(p, rect, u"MMM", font, 0xFF000000, format, kTextEffectGlow);
    }
    EXPECT_GT(InkBox(both).width, ink.width);
    // Effect values other than 3 and 4 draw the text alone.
    gfx::Surface none = *gfx::Surface::Create(220, 60);
    {
        gfx::Painter p(none);
        DrawTextWithEffect(p, rect, u"MMM", font, 0xFF000000, format, 2);
    }
    EXPECT_EQ(InkBox(none), ink);
}

TEST(DrawingHelpers, MeasureAndClip) {
    const FontHandle font = CreateGdipFont("微软雅黑", 12, 0);
    ASSERT_TRUE(font);
    StringFormat format = CreateStringFormat(kFormatNoWrap);
    const auto measured = MeasureString(u"您好 Orvane", font, format, {5, 7, 300, 40});
    ASSERT_TRUE(measured);
    EXPECT_EQ(measured->x, 5);
    EXPECT_EQ(measured->y, 7);
    EXPECT_GT(measured->width, 40);
    EXPECT_NEAR(measured->height, GetFontHeight(font), 2.0);

    // Clipped to its rect unless the format says otherwise.
    gfx::Surface clipped = *gfx::Surface::Create(200, 40);
    gfx::Surface free = *gfx::Surface::Create(200, 40);
    {
        gfx::Painter p(clipped);
        DrawStringPlain(p, {0, 0, 30, 20}, u"您好您好您好", font, 0xFF000000, format);
        gfx::Painter q(free);
        format.flags |= kFormatNoClip;
        DrawStringPlain(q, {0, 0, 30, 20}, u"您好您好您好", font, 0xFF000000, format);
    }
    EXPECT_LE(InkBox(clipped).right(), 30);
    EXPECT_GT(InkBox(free).right(), 30);

    // Line limit: only whole lines; a rect of one and a half lines shows one.
    const float line = GetFontHeight(font);
    gfx::Surface limited = *gfx::Surface::Create(60, 100);
    {
        gfx::Painter p(limited);
        StringFormat wrap = CreateStringFormat(kFormatLineLimit);
        DrawStringPlain(p, {0, 0, 40, line * 1.5f}, u"您好您好您好您好", font, 0xFF000000, wrap);
    }
    EXPECT_LE(InkBox(limited).bottom(), static_cast<int>(line) + 1);
    // Nothing for an empty text, no font at all or transparent colour.
    gfx::Surface empty = *gfx::Surface::Create(60, 20);
    {
        gfx::Painter p(empty);
        DrawStringPlain(p, {0, 0, 60, 20}, u"", font, 0xFF000000, format);
        DrawStringPlain(p, {0, 0, 60, 20}, u"abc", font, 0x00000000, format);
    }
    EXPECT_EQ(MaxAlpha(empty), 0u);
}

TEST(DrawingHelpers, SampleBackgroundCountsDarkPoints) {
    gfx::Surface picture = *gfx::Surface::Create(100, 100);
    picture.Fill(0xFFFFFFFF);
    const gfx::RectF rect{10, 10, 40, 40};
    EXPECT_EQ(CountDarkSamples(picture, rect), 0);
    // Darken the left half of the picture: corners and midpoints at x 10 and x 30 count.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 35; ++x) picture.SetPixel(x, y, 0xFF202020);
    EXPECT_EQ(CountDarkSamples(picture, rect), 5);
    // Points outside the picture never count; half-transparent dark pixels neither.
    EXPECT_EQ(CountDarkSamples(picture, {-50, -50, 10, 10}), 0);
    picture.Fill(gfx::Premultiply(0x80000000));
    EXPECT_EQ(CountDarkSamples(picture, rect), 0);
}

}  // namespace
}  // namespace orvane
