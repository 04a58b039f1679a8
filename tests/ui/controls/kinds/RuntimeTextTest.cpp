// Text through the runtime's entry (as under the ClearType hint) against the drawing layer's
// text for the same font, format and rect.
#include <gtest/gtest.h>

#include <cstdlib>

#include "KindsTestSupport.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/TextDrawing.h"

namespace orvane {
namespace {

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
        ASSERT_FALSE(testing::InkBox(runtime).IsEmpty());
        int differing = 0, inked = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 240; ++x) {
                const int a = int(gfx::AlphaOf(runtime.Pixel(x, y))),
                          b = int(gfx::AlphaOf(layer.Pixel(x, y)));
                inked += a > 0 || b > 0;
                differing += std::abs(a - b) > 8;
            }
        EXPECT_EQ(testing::InkBox(runtime), testing::InkBox(layer));
        EXPECT_EQ(differing, 0) << "of " << inked << " inked pixels";
    }
}

}  // namespace
}  // namespace orvane
