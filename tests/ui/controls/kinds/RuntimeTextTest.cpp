// Text through the runtime's entry (as under the ClearType hint) against the drawing layer's
// text for the same font, format and rect, and within the paint's clip.
#include <gtest/gtest.h>

#include <cstdlib>

#include "KindsTestSupport.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/TextDrawing.h"

namespace orvane {
namespace {

// Draws four texts, covering no-wrap with every alignment and wrapped text, through the runtime's
// entry and through DrawStringPlain into the same rect on equal surfaces, then compares them pixel
// by pixel.
TEST(RuntimeText, SamePixelsAsTheDrawingLayer) {
    testing::StartRuntime();
    const FontHandle font = CreateGdipFont("微软雅黑", 15, 0);
    ASSERT_TRUE(font);
    const struct {
        std::u16string text;
        std::int32_t flags, align, lineAlign;
    } cases[] = {
        {u"您好 Orvane 启动器", kFormatNoWrap, 0, 0},
        {u"您好 Orvane 启动器", kFormatNoWrap, 1, 1},
        {u"Version 1.20.1 版本", kFormatNoWrap, 2, 2},
        {u"多行文字会在控件的宽度内换行显示", 0, 0, 0},
    };
    for (const auto& c : cases) {
        StringFormat format = CreateStringFormat(c.flags);
        format.alignment = c.align;
        format.lineAlignment = c.lineAlign;
        gfx::Surface runtime = *gfx::Surface::Create(240, 60);
        gfx::Surface layer = *gfx::Surface::Create(240, 60);
        {
            gfx::Painter p(runtime);
            DllDrawText(p, c.text, 4, 2, 220, 54, font, 0xFF202020, format);
            gfx::Painter q(layer);
            DrawStringPlain(q, {4, 2, 220, 54}, c.text, font, 0xFF202020, format);
        }
        // Without this check two empty surfaces would pass every comparison below.
        ASSERT_FALSE(testing::InkBox(runtime).IsEmpty());
        int differing = 0, inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 240; ++x) {
                const int a = int(gfx::AlphaOf(runtime.Pixel(x, y))),
                          b = int(gfx::AlphaOf(layer.Pixel(x, y)));
                // A pixel counts as differing when the two alphas are more than 8 apart; the inked
                // count is only shown in the failure message.
                inked += a > 0 || b > 0;
                differing += std::abs(a - b) > 8;
            }
        EXPECT_EQ(testing::InkBox(runtime), testing::InkBox(layer));
        EXPECT_EQ(differing, 0) << "of " << inked << " inked pixels";
    }
}

// Draws the same wrapped text once without a clip and once clipped to an L-shaped region, then
// checks the clipped surface against both the region and the unclipped one.
TEST(RuntimeText, KeepsToThePaintsClip) {
    testing::StartRuntime();
    const FontHandle font = CreateGdipFont("微软雅黑", 24, 0);
    ASSERT_TRUE(font);
    const std::u16string text = u"多行文字会在控件的宽度内换行显示";
    const StringFormat format = CreateStringFormat(0);
    gfx::Surface whole = *gfx::Surface::Create(240, 60);
    gfx::Surface clipped = *gfx::Surface::Create(240, 60);
    // An L: the top band and the left end of the rest, so no one rectangle describes the clip.
    const gfx::Region clip = gfx::Region::FromRects({{0, 0, 240, 20}, {0, 20, 70, 40}});
    {
        gfx::Painter p(whole);
        DllDrawText(p, text, 4, 2, 220, 54, font, 0xFF202020, format);
        gfx::Painter q(clipped);
        q.SetClip(clip);
        DllDrawText(q, text, 4, 2, 220, 54, font, 0xFF202020, format);
    }
    int inside = 0, differing = 0, outside = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 240; ++x) {
            const int a = int(gfx::AlphaOf(clipped.Pixel(x, y)));
            // Pixels outside the clip must stay untouched; pixels inside must match the unclipped
            // drawing within 8 alpha.
            if (!clip.Contains(x, y)) {
                outside += a > 0;
                continue;
            }
            inside += a > 0;
            differing += std::abs(a - int(gfx::AlphaOf(whole.Pixel(x, y)))) > 8;
        }
    // More than 100 inked pixels inside the clip show the text actually reached it, so an empty
    // drawing cannot pass.
    EXPECT_GT(inside, 100);
    EXPECT_EQ(differing, 0);
    EXPECT_EQ(outside, 0);
}

}  // namespace
}  // namespace orvane
