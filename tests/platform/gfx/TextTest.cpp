/*
 * Checks the text layer: Windows Chinese font names and the game face resolve to installed
 * families, a CJK label is measured and inked on a Surface, and TextLayout applies alignment,
 * mnemonic prefixes, ellipsis, wrapping and hit testing.
 */
#include "platform/gfx/Text.h"

#include <gtest/gtest.h>

#include "platform/gfx/Painter.h"

namespace orvane::gfx {
namespace {

TEST(Text, WindowsChineseFontsAndTheGameFaceAreAliased) {
    struct Alias {
        const char* name;
        const char* drawnWith;
    };
    for (const Alias alias :
         {Alias{"微软雅黑", "WenQuanYi Micro Hei"}, Alias{"Microsoft YaHei", "WenQuanYi Micro Hei"},
          Alias{"宋体", "WenQuanYi Micro Hei"}, Alias{"SimSun", "WenQuanYi Micro Hei"},
          Alias{"Minecraft", "DejaVu Sans"}}) {
        EXPECT_TRUE(FontFamilyExists(alias.name)) << alias.name;
        // Each alias must both exist as a family and resolve to the face it is really drawn with.
        EXPECT_EQ(ResolvedFamily(alias.name), alias.drawnWith) << alias.name;
    }
    EXPECT_TRUE(FontFamilyExists("WenQuanYi Micro Hei"));
    // Family lookup ignores case, while an unknown name or an empty one is never a family.
    EXPECT_TRUE(FontFamilyExists("wenquanyi micro hei"));
    EXPECT_FALSE(FontFamilyExists("No Such Family Orvane"));
    EXPECT_FALSE(FontFamilyExists(""));
}

TEST(Text, StartGameLabelIsMeasuredAndDrawn) {
    FontSpec font{"微软雅黑", 16};
    TextLayout layout(font, "启动游戏");
    SizeF size = layout.Extents();
    // At size 16, four full-width glyphs should measure between 12 and 20 units each.
    EXPECT_GT(size.width, 4 * 12.0f);  // four CJK characters about one em wide each
    EXPECT_LT(size.width, 4 * 20.0f);
    EXPECT_GT(size.height, 14.0f);
    FontMetrics metrics = MeasureFont(font);
    EXPECT_GT(metrics.lineHeight, 14.0f);

    Surface s = std::move(*Surface::Create(100, 30));
    Painter p(s);
    p.DrawText(layout, {2, 2}, 0xFF000000);
    int inked = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 100; ++x) inked += AlphaOf(s.Pixel(x, y)) > 0;
    }
    // More than 60 pixels with any alpha means glyphs were actually rasterised rather than left
    // blank.
    EXPECT_GT(inked, 60);
}

TEST(Text, FormatsAlignAndStripMnemonics) {
    FontSpec font{"微软雅黑", 12};
    TextFormat centred;
    centred.align = TextAlign::kCenter;
    centred.lineAlign = TextAlign::kCenter;
    centred.noWrap = true;
    // Centring in both directions inside a 200 x 40 box puts the text rectangle's centre at (100,
    // 20), within one unit.
    TextLayout layout(font, "复制(&C)", centred, {200, 40});
    // With no hotkey setting, the ampersand is kept in the text.
    EXPECT_EQ(layout.text(), "复制(&C)");
    RectF r = layout.TextRect();
    EXPECT_NEAR(r.x + r.width / 2, 100, 1.0);
    EXPECT_NEAR(r.y + r.height / 2, 20, 1.0);

    TextFormat prefix;
    prefix.hotkey = HotkeyPrefix::kShow;
    // With the prefix shown, "&C" becomes "C" and the doubled "&&" becomes a single "&".
    EXPECT_EQ(TextLayout(font, "复制(&C) && more", prefix).text(), "复制(C) & more");

    TextFormat trimmed;
    trimmed.noWrap = true;
    trimmed.ellipsis = true;
    TextLayout cut(font, "a rather long line of text that cannot fit", trimmed, {60, 0});
    // The ellipsised line must fit the 60-unit width, with half a unit of tolerance.
    EXPECT_LE(cut.Extents().width, 60.5f);
    EXPECT_EQ(cut.LineCount(), 1);
    TextLayout wrapped(font, "a rather long line of text that will wrap", {}, {60, 0});
    EXPECT_GT(wrapped.LineCount(), 1);
    // Characters 2 and 4 are "r" and "t" of "rather" on the first line, so the first lies further
    // left.
    EXPECT_LT(wrapped.CharRect(2).x, wrapped.CharRect(4).x);
    EXPECT_EQ(wrapped.IndexAt({0, 1}), 0u);
}

}  // namespace
}  // namespace orvane::gfx
