// Every kind of the button family in its states, with the program's default theme, composed by
// a toolkit window and saved as buttons_sheet.png (in the test's working folder) for a person to
// look at.
#include <gtest/gtest.h>

#include <cairo.h>

#include "ButtonsTestSupport.h"
#include "platform/gfx/Painter.h"
#include "platform/winsys/Message.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/Button.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/GroupBox.h"
#include "ui/controls/ImageButton.h"
#include "ui/controls/ImageListButton.h"
#include "ui/controls/Link.h"
#include "ui/controls/Progress.h"
#include "ui/controls/RadioButton.h"
#include "ui/controls/RippleButton.h"
#include "ui/controls/ThunderButton.h"
#include "ui/controls/TileButton.h"
#include "ui/controls/TiltButton.h"
#include "ui/core/SkinSource.h"

namespace orvane {
namespace {

// The window, the composed region and the output surface all use this size, so the PNG holds the
// whole window.
constexpr int kSheetWidth = 760;
constexpr int kSheetHeight = 470;

// The checks here are only that the runtime starts, the default theme has a skin, and the PNG is
// written; the picture itself is for a person to judge.
TEST(ButtonsSheet, EveryKindInItsStates) {
    testing::StartRuntime();

    const winsys::WindowId hwnd =
        CreateDirectUiWindow({.x = 0, .y = 0, .width = kSheetWidth, .height = kSheetHeight});
    UiWindow window;
    ASSERT_TRUE(window.BindToWindow(hwnd));
    // The window's record gets the default theme handle. The assert below makes sure SkinFor finds
    // a skin for it, so the controls draw with the theme.
    window.Record().themeHandle = UiToolkitDefaults().defaultThemeHandle;
    ASSERT_NE(SkinFor(window.Fields().themeHandle), nullptr);

    const std::uint32_t faces[] = {kFaceNormal, kFaceHover, kFacePressed};
    Button buttons[4];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(buttons[i].Create(hwnd, 10 + 95 * i, 10, 85, 28,
                                      i == 0   ? "&Normal"
                                      : i == 1 ? "Hover"
                                               : "Down"));
        // Paint(face) draws the given face directly, with no mouse messages, giving normal, hover
        // and pressed side by side.
        buttons[i].Paint(faces[i]);
    }
    ASSERT_TRUE(buttons[3].Create(hwnd, 295, 10, 110, 28, "Icon left"));
    // The icon is a 16 x 16 PNG of two 8 px bands, drawn 4 px away from the caption.
    buttons[3].IconBytes(testing::BandsPng(16, 16, {0xFF2B7CD3, 0xFF43A047}, 8));
    buttons[3].IconGap(4);

    CheckButton checks[3];
    const char* checkTexts[] = {"版本隔离", "忽略不完整", "密码可视"};
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(checks[i].Create(hwnd, 10 + 120 * i, 50, 115, 22, checkTexts[i]));
        // The first box stays unchecked and the other two are checked; the third is also drawn
        // with its hover face.
        checks[i].Checked(i != 0);
        checks[i].Paint(i == 2 ? kFaceHover : kFaceNormal);
    }
    RadioButton radios[2];
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(radios[i].Create(hwnd, 380 + 100 * i, 50, 95, 22, i == 0 ? "默认主题" : "夜间主题"));
    }
    // Clicking the second radio checks it through the click path; the first stays unchecked.
    SendToControl(radios[1].GetHandle(), UIM_CLICK, 0, PackWords(2, 2));

    TiltButton tilts[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(tilts[i].Create(
            hwnd, 10 + 160 * i, 85, 150, 40, i < 2 ? "确定" : "下载启动",
            {.textColor = 0xFFFFFFFF, .fontFace = "微软雅黑", .fontSize = 15.0f, .fontStyle = 1}));
    }
    tilts[1].Paint(kFaceHover);
    // With the 37 x 10 zones of a 150 x 40 tilt, (2, 2) presses zone 1 (a corner) and (75, 20)
    // presses zone 11 (inner), showing two tilts.
    SendToControl(tilts[2].GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(2, 2));
    SendToControl(tilts[3].GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(75, 20));

    // Four 50 px bands with a frame count of 4 and a 2 px cut, as in the kinds test. The fourth
    // band is the disabled face.
    const auto strip = testing::BandsPng(200, 30, {0xFF90CAF9, 0xFF42A5F5, 0xFF1565C0, 0xFFBDBDBD}, 50);
    ImageListButton lists[4];
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(lists[i].Create(hwnd, 10 + 60 * i, 140, 50, 30, ""));
        lists[i].SetAll(strip, 4, 2, kDrawStretched);
    }
    lists[1].Paint(kFaceHover);
    lists[2].Paint(kFacePressed);
    lists[3].Disabled(true);
    // Disabled alone is followed by Redraw here, as in the kinds test, before the grey frame
    // shows.
    lists[3].Redraw();
    ImageButton picture;
    ASSERT_TRUE(picture.Create(hwnd, 260, 140, 60, 30, "图片"));
    // Only normal and hover pictures are set, so the other faces fall back to the normal one.
    picture.NormalImage(testing::BandsPng(6, 6, {0xFF43A047}, 6));
    picture.HoverImage(testing::BandsPng(6, 6, {0xFF66BB6A}, 6));

    ThunderButton thunders[4];
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(thunders[i].Create(hwnd, 340 + 100 * i, 140, 90, 30, "Thunder"));
    thunders[1].Paint(kFaceHover);
    thunders[2].Paint(kFacePressed);
    // Focus starts the glow, and six ticks move the dot along the top edge before capture.
    thunders[3].SetFocus();
    for (int step = 0; step < 6; ++step)
        SendToControl(thunders[3].GetHandle(), winsys::WM_TIMER, thunders[3].TimerId());

    RippleButton ripple;
    ASSERT_TRUE(ripple.Create(hwnd, 10, 185, 200, 48, {.text = {.text = "启动游戏", .fontSize = 20}}));
    // A press at (60, 24) starts the ripple, and ten timer ticks let it spread before capture.
    SendToControl(ripple.GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(60, 24));
    for (int step = 0; step < 10; ++step)
        SendToControl(ripple.GetHandle(), winsys::WM_TIMER, ripple.TimerId());
    RippleButton arrows[2];
    ASSERT_TRUE(arrows[0].Create(hwnd, 220, 185, 32, 32, {.text = {.text = "▲"}}));
    ASSERT_TRUE(arrows[1].Create(hwnd, 256, 185, 32, 32, {.text = {.text = "▼"}}));
    TileButton tiles[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(tiles[i].Create(hwnd, 300 + 110 * i, 185, 100, 48, 0xFF3B8FE0,
                                    {.normalColor = 0xFF2B7CD3,
                                     .pressedColor = 0xFF1F5FA6,
                                     .text = {.text = i == 0   ? "普通"
                                                      : i == 1 ? "悬停"
                                                               : "按下"}}));
        // With 0 animation frames, the hover and pressed colours sent below show at once instead
        // of fading.
        tiles[i].AnimationFrames(0);
    }
    SendToControl(tiles[1].GetHandle(), UIM_MOUSE_ENTER);
    SendToControl(tiles[2].GetHandle(), winsys::WM_LBUTTONDOWN, 0, PackWords(3, 3));

    GroupBox boxes[4];
    const std::int32_t aligns[] = {kTitleLeft, kTitleCentre, kTitleRight, kTitleLeft};
    for (int i = 0; i < 4; ++i) {
        GroupBoxOptions options{.titleAlign = aligns[i]};
        // Only the fourth box gets a 10 px corner radius and a translucent back colour.
        if (i == 3) options.cornerRadius = 10, options.backColor = 0x20FFFFFF;
        ASSERT_TRUE(boxes[i].Create(hwnd, 10 + 185 * i, 245, 175, 90, i == 3 ? "圆角" : "启动设置", options));
    }
    CheckButton inside;
    // The check box's parent is the group box, so (10, 30) is relative to the box.
    ASSERT_TRUE(inside.Create(boxes[0], 10, 30, 140, 22, "在组里"));

    Progress bars[3];
    ASSERT_TRUE(bars[0].Create(
        hwnd, 10, 350, 202, 20,
        {.position = 50, .firstColor = 0xFF2B7CD3, .secondColor = 0xFF43A047, .cornerRadius = 0}));
    ASSERT_TRUE(bars[1].Create(hwnd, 230, 350, 202, 20,
                               {.position = 80, .firstColor = 0xFF2B7CD3, .cornerRadius = 8}));
    // The third bar is vertical, 20 x 102, filled to position 25.
    ASSERT_TRUE(
        bars[2].Create(hwnd, 450, 345, 20, 102,
                       {.position = 25, .vertical = true, .firstColor = 0xFF43A047, .cornerRadius = 0}));
    Link links[3];
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(links[i].Create(hwnd, 500, 345 + 26 * i, 200, 22, "https://example.com"));
        // Zero animation frames on each link. Link 1 also gets its interval set to 0 between two
        // enter messages. Link 2 is clicked and then left, so the sheet shows its state after a
        // click.
        links[i].AnimationFrames(0, 0);
    }
    SendToControl(links[1].GetHandle(), UIM_MOUSE_ENTER);
    links[1].AnimationInterval(0);
    SendToControl(links[1].GetHandle(), UIM_MOUSE_ENTER);
    SendToControl(links[2].GetHandle(), UIM_CLICK, 0, PackWords(1, 1));
    SendToControl(links[2].GetHandle(), UIM_MOUSE_LEAVE);

    // Composes the whole window into its back buffer, which is then copied onto the sheet.
    window.ComposeRegion({0, 0, kSheetWidth, kSheetHeight}, false);
    gfx::Surface sheet = *gfx::Surface::Create(kSheetWidth, kSheetHeight);
    {
        // The painter lives in its own block, so it is gone before Flush and the PNG write read
        // the surface.
        gfx::Painter painter(sheet);
        // Clears to a light grey first so transparent parts of the window show that colour under
        // the back buffer.
        painter.Clear(0xFFF4F6F8);
        painter.DrawSurface(window.Fields().backBuffer, {0, 0});
    }
    sheet.Flush();
    // The relative name puts buttons_sheet.png in the working folder; the assert fails if cairo
    // cannot write it.
    EXPECT_EQ(cairo_surface_write_to_png(sheet.cairo(), "buttons_sheet.png"), CAIRO_STATUS_SUCCESS);
    winsys::DestroyWindow(hwnd);
}

}  // namespace
}  // namespace orvane
