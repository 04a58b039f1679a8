// The list as a player sees it, with the default theme: 200 rows with icons, text and row
// colours, a sorted header, a selected and a hot row and the scroll bar's thumb. The composed
// window is saved as list-gallery.png under the build folder for a person to look at.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>

#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Painter.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/ListBox.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

using namespace winsys;

// A 16 x 16 icon: a rounded square in the colour with a white dot.
gfx::Surface Icon(gfx::Argb colour) {
    gfx::Surface icon = *gfx::Surface::Create(16, 16);
    gfx::Painter p(icon);
    p.SetAntialias(true);
    gfx::Path square;
    square.AddRoundRect({1, 1, 14, 14}, 3);
    p.FillPath(square, gfx::Brush::Solid(colour));
    p.FillEllipse({5, 5, 6, 6}, gfx::Brush::Solid(0xFFFFFFFF));
    return icon;
}

TEST(ListBoxGallery, TwoHundredRowsWithIconsAndColours) {
    testing::StartRuntime();
    const WindowId hwnd = CreateDirectUiWindow({.x = 0, .y = 0, .width = 460, .height = 340});
    UiWindow window;
    ASSERT_TRUE(window.BindToWindow(hwnd));
    window.Record().themeHandle = std::intptr_t(UiToolkitDefaults().defaultThemeHandle);
    window.Record().background.Fill(0xFFF4F6F8);
    window.Record().backgroundColor = 0x00D37C2B;  // the accent, as a COLORREF

    UiImageList icons;
    icons.Create(16, 16);
    for (const gfx::Argb colour : {0xFF2B7CD3u, 0xFF43A047u, 0xFFE53935u, 0xFFFB8C00u})
        icons.AddImage(std::make_unique<gfx::Surface>(Icon(colour)).get());

    ListBox list;
    ASSERT_TRUE(list.Create(hwnd, 20, 20, 420, 300, {.rowImageList = icons.GetHandle()}));
    list.InsertColumnA(0, "名称", 170);
    list.InsertColumnA(0, "版本", 120, 1);
    list.InsertColumnA(0, "大小", 110, 2);
    const char* kinds[] = {"正式版", "快照", "远古版", "测试版"};
    for (int row = 1; row <= 200; ++row) {
        const int kind = row % 4;
        list.InsertRowA(
            0, std::string(kinds[kind]) + " 1." + std::to_string(row % 21) + "." + std::to_string(row),
            {.value = kind + 1,
             .textColour = kind == 2 ? gfx::Argb(0xFFB71C1C) : gfx::Argb(0xF0000000),
             .backgroundColour = row % 2 ? 0u : 0x0C000000u});
        list.SetCellA(row, 2, "1." + std::to_string(row % 21));
        list.SetCellA(row, 3, std::to_string(row * 37 % 900) + " KB");
    }
    list.SortByColumn(2, 1, kSortText);
    list.EnsureVisible(20);
    list.CurrentRow(16);
    const gfx::RectF rows = list.RowsRect();
    const int hotY = int(rows.y) + 4 * list.RowHeight() + 3;
    list.ProcessMessage(WM_MOUSEMOVE, 0, PackWords(60, hotY));
    list.Redraw();
    EXPECT_TRUE(list.VScrollBar().Visible());
    EXPECT_EQ(list.RowCount(), 200);

    window.ComposeRegion({0, 0, 460, 340}, false);
    const gfx::Surface& shown = window.Fields().backBuffer;
    auto picture = gfx::ArgbImage::Create(shown.width(), shown.height());
    for (int y = 0; y < shown.height(); ++y)
        for (int x = 0; x < shown.width(); ++x)
            picture->pixels[std::size_t(y * shown.width() + x)] = shown.Pixel(x, y) | 0xFF000000u;
    const ByteArray png = gfx::EncodeImage(*picture, gfx::ImageFormat::kPng);
    std::ofstream(std::string(ORVANE_SCREENSHOT_DIR) + "/list-gallery.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));

    // The thumb is drawn: the bar's column holds pixels darker than the list's white.
    const gfx::RectF thumb = list.VScrollBar().ThumbRect();
    const int bx = 20 + list.VScrollBar().Fields().left + 5;
    const int by = 20 + list.VScrollBar().Fields().top + int(thumb.y + thumb.height / 2);
    EXPECT_LT(gfx::RedOf(shown.Pixel(bx, by)), 0xE0u);
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace orvane
