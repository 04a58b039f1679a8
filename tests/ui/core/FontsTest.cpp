// The toolkit's font routines, the default font and the bridge the GDI stand-in reaches
// windows through.
#include <gtest/gtest.h>

#include "UiCoreTestSupport.h"
#include "platform/gdiplus/Gdi.h"
#include "platform/gdiplus/WindowBridge.h"
#include "platform/winsys/Window.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/Fonts.h"

namespace orvane {
namespace {

// After headless start-up the shared toolkit font is a 12-unit face measured in pixels, so its
// description reports the same 12 as its pixel size; the image attributes are created at start-up
// as well.
TEST(ToolkitFonts, DefaultFontAndAttributesAfterStartUp) {
    testing::StartHeadlessToolkit();
    ASSERT_TRUE(Toolkit().toolkitFont.Get());
    EXPECT_EQ(Toolkit().toolkitFont.Get()->family, "宋体");
    EXPECT_EQ(Toolkit().toolkitFont.Get()->emSize, 12);
    EXPECT_EQ(Toolkit().toolkitFont.Get()->unit, kUnitPixel);
    EXPECT_EQ(Toolkit().toolkitFont.Get()->Description().pixelSize, 12);
    EXPECT_TRUE(Toolkit().toolkitImageAttributes);
}

// LazyDefaultFont goes through three states here: empty before any Reset, due after a Reset, and
// filled by the first Get. A Set cancels a default that is still due.
TEST(ToolkitFonts, TheLazyDefaultIsMadeOnFirstReadUntilReplaced) {
    LazyDefaultFont font;
    EXPECT_FALSE(font.DefaultDue());
    EXPECT_FALSE(font.Get());  // no default before a reset, as before the start
    font.Reset();
    EXPECT_TRUE(font.DefaultDue());
    const FontHandle made = font.Get();
    EXPECT_FALSE(font.DefaultDue());
    // Fields are compared rather than handles, so this check holds whether or not each
    // CreateDefaultFont call builds a new handle.
    const FontHandle expected = CreateDefaultFont();
    ASSERT_TRUE(made && expected);
    EXPECT_EQ(made->family, expected->family);
    EXPECT_EQ(made->emSize, expected->emSize);
    EXPECT_EQ(made->style, expected->style);
    EXPECT_EQ(made->unit, expected->unit);
    EXPECT_EQ(font.Get(), made);  // made once

    // Reset makes the default due again, but the Set that follows takes its place, so no default
    // is built.
    font.Reset();
    const FontHandle replacement = CreateGdipFont("微软雅黑", 15, kFontStyleBold);
    font.Set(replacement);
    EXPECT_FALSE(font.DefaultDue());
    EXPECT_EQ(font.Get(), replacement);
    // Setting null leaves the slot empty; it does not bring the default back.
    font.Set(nullptr);
    EXPECT_FALSE(font.Get());
}

// A known face, a missing value and an unknown face all map to the fallback family, while a face
// that can be found is returned unchanged.
TEST(ToolkitFonts, SystemFaceRules) {
    EXPECT_EQ(SystemFontFaceFrom("Tahoma"), "宋体");
    EXPECT_EQ(SystemFontFaceFrom(std::nullopt), "宋体");
    EXPECT_EQ(SystemFontFaceFrom("No Such Face Anywhere"), "宋体");
    EXPECT_EQ(SystemFontFaceFrom("微软雅黑"), "微软雅黑");
    EXPECT_FALSE(GetSystemFontFace().empty());
}

TEST(ToolkitFonts, FamiliesAndFonts) {
    auto family = CreateGdipFontFamily("微软雅黑");
    ASSERT_TRUE(family);
    // The family is cleared after deletion, so DeleteGdipFontFamily must take the handle by
    // reference for the next check to pass.
    DeleteGdipFontFamily(family);
    EXPECT_FALSE(family);
    EXPECT_FALSE(CreateGdipFontFamily("No Such Face Anywhere"));
    EXPECT_FALSE(CreateGdipFont("No Such Face Anywhere", 12, 0));
    // A zero em size is refused in the same way as an unknown face.
    EXPECT_FALSE(CreateGdipFont("微软雅黑", 0, 0));
    auto font = CreateGdipFont("微软雅黑", 15, kFontStyleBold | kFontStyleUnderline);
    ASSERT_TRUE(font);
    EXPECT_EQ(font->unit, kUnitWorld);  // as passed: left out is world units
    const gfx::FontSpec description = font->Description();
    EXPECT_EQ(description.pixelSize, 15);
    EXPECT_TRUE(description.bold);
    EXPECT_TRUE(description.underline);
    EXPECT_FALSE(description.italic);
    // Point units are converted when the font is described: 9 points becomes 12 pixels, a factor
    // of 4/3.
    EXPECT_FLOAT_EQ(CreateGdipFont("宋体", 9, 0, kUnitPoint)->Description().pixelSize, 12);
    // The game's face is not installed; its stand-in keeps the size and weight asked for.
    const FontHandle game = CreateGdipFont("Minecraft", 18, kFontStyleBold, kUnitPixel);
    // A face that cannot be found still yields a font when the pixel unit is given, unlike the
    // unknown face two lines above, which was asked for in world units.
    ASSERT_TRUE(game);
    EXPECT_EQ(game->Description().pixelSize, 18);
    EXPECT_TRUE(game->Description().bold);

    // The UTF-16 forms answer as the UTF-8 ones.
    EXPECT_EQ(CreateGdipFontFamilyW(u"微软雅黑")->name, "微软雅黑");
    EXPECT_FALSE(CreateGdipFontFamilyW(u"No Such Face Anywhere"));
    // The unit is stored as given, here points; only Description converts it.
    const FontHandle wide = CreateGdipFontW(u"宋体", 9, kFontStyleItalic, kUnitPoint);
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->family, "宋体");
    EXPECT_EQ(wide->style, kFontStyleItalic);
    EXPECT_EQ(wide->unit, kUnitPoint);
    EXPECT_FALSE(CreateGdipFontW(u"No Such Face Anywhere", 12, 0));
}

// The window is created at 10, 20 with size 4 by 2, so its bottom edge is 20 + 2 = 22. The gdiplus
// calls take the window's raw value instead of the winsys id.
TEST(GdiBridge, WindowsReachTheGdiStandIn) {
    auto& headless = testing::StartHeadlessToolkit();
    const winsys::WindowId window = CreateDirectUiWindow({.x = 10, .y = 20, .width = 4, .height = 2});
    const gdiplus::WindowValue value = window.value;
    gdiplus::WinRect rect;
    ASSERT_TRUE(gdiplus::GetWindowRect(value, &rect));
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.bottom, 22);
    // The extended style is written through the gdiplus call and read back through winsys, so both
    // sides see the same window.
    gdiplus::SetWindowLongA(value, gdiplus::kGwlExStyle, winsys::WS_EX_LAYERED);
    EXPECT_EQ(winsys::GetWindowExStyle(window), winsys::WS_EX_LAYERED);

    auto surface = gfx::Surface::Create(8, 8);
    ASSERT_TRUE(surface);
    surface->Fill(0xFF804020);
    auto* bridge = gdiplus::GetWindowBridge();
    ASSERT_TRUE(bridge);
    // UpdateLayered moves and resizes the window to 30, 40 and 3 by 3, takes the source from
    // offset 1, 1 and applies a constant alpha of 128.
    ASSERT_TRUE(bridge->UpdateLayered(value, gfx::Point{30, 40}, gfx::Size{3, 3}, *surface, {1, 1}, 128));
    EXPECT_EQ(winsys::GetWindowRect(window), winsys::Rect::FromXywh(30, 40, 3, 3));
    auto state = headless.Window(window);
    EXPECT_TRUE(state->lastPerPixelAlpha);
    EXPECT_EQ(state->frame.width, 3);
    // Each channel of the 0xFF804020 fill is scaled by 128/255 and so roughly halved: 0xFF becomes
    // 0x80, 0x80 becomes 0x40, 0x40 becomes 0x20 and 0x20 becomes 0x10.
    EXPECT_EQ(state->frame.pixels[0], 0x80402010u);
    // A window that is gone answers nothing.
    winsys::DestroyWindow(window);
    EXPECT_FALSE(gdiplus::GetWindowRect(value, &rect));
    // After destruction both calls fail. Here position and size are left out and the alpha is
    // full.
    EXPECT_FALSE(bridge->UpdateLayered(value, std::nullopt, std::nullopt, *surface, {}, 255));
}

}  // namespace
}  // namespace orvane
