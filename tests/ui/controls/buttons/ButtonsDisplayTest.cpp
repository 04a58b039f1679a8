// Buttons on the X server: the window as the screen shows it, saved as buttons-on-screen.png under
// the build folder, with the tilt button's face checked on the screen; and a tile whose text
// changes with animations switched off (tile-new-text.png).
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/CheckButton.h"
#include "ui/controls/RippleButton.h"
#include "ui/controls/TileButton.h"
#include "ui/controls/TiltButton.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;

bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

TEST(ButtonsOnScreen, FacesReachTheScreen) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    const WindowId hwnd = CreateDirectUiWindow({.x = 100, .y = 100, .width = 360, .height = 160});
    UiWindow host;
    ASSERT_TRUE(host.BindToWindow(hwnd));
    host.Record().themeHandle = UiToolkitDefaults().defaultThemeHandle;
    CheckButton check;
    ASSERT_TRUE(check.Create(hwnd, 20, 20, 140, 22, "版本隔离"));
    check.Checked(true);
    RippleButton ripple;
    ASSERT_TRUE(ripple.Create(hwnd, 20, 60, 200, 48, {.text = {.text = "启动游戏", .fontSize = 20}}));
    TiltButton tilt;
    ASSERT_TRUE(tilt.Create(hwnd, 240, 60, 100, 40, "确定", {.textColor = 0xFFFFFFFF}));
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hwnd)));

    // The tilt face (red 0, green 120, blue 215) shows on the screen once the window is drawn.
    const Point face = ClientToScreen(hwnd, {245, 65});
    auto screenPixel = [&] { return orvane::testing::ScreenPixel(face); };
    EXPECT_TRUE(x::PumpUntil([&] {
        const unsigned long pixel = screenPixel();
        return ((pixel >> 16) & 255) < 8 && ((pixel >> 8) & 255) > 110 && (pixel & 255) > 205;
    })) << std::hex
        << screenPixel();
    const Rect shown = GetWindowRect(hwnd);
    EXPECT_TRUE(orvane::testing::SaveScreenshot(shown, "buttons-on-screen.png"));
    DestroyWindow(hwnd);
}

// With animations switched off a tile's new text shows at once, exactly as a tile made with that
// text shows it: no cross-fade from the old caption.
TEST(ButtonsOnScreen, ATilesNewTextShowsAtOnceWithAnimationsOff) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    setenv("ORVANE_NO_ANIMATIONS", "1", 1);
    const WindowId hwnd = CreateDirectUiWindow({.x = 100, .y = 300, .width = 300, .height = 80});
    UiWindow host;
    ASSERT_TRUE(host.BindToWindow(hwnd));
    TileButton changed, reference;
    ASSERT_TRUE(
        changed.Create(hwnd, 10, 10, 130, 60, 0xFF33AAFF, {.text = {.text = "下载", .fontSize = 20}}));
    ASSERT_TRUE(
        reference.Create(hwnd, 160, 10, 130, 60, 0xFF33AAFF, {.text = {.text = "取消下载", .fontSize = 20}}));
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hwnd)));
    // The default face, ARGB 0xFF0088FF, once the window is drawn.
    ASSERT_TRUE(x::PumpUntil([&] {
        return orvane::testing::ScreenPixel(ClientToScreen(hwnd, {12, 12})) == 0x0088FF;
    }));

    changed.SetText("取消下载");
    EXPECT_EQ(changed.Fields().state & kStateFading, 0u);
    const Point changedAt = ClientToScreen(hwnd, {10, 10}), referenceAt = ClientToScreen(hwnd, {160, 10});
    const Rect changedRect = Rect::FromXywh(changedAt.x, changedAt.y, 130, 60);
    const Rect referenceRect = Rect::FromXywh(referenceAt.x, referenceAt.y, 130, 60);
    EXPECT_TRUE(x::PumpUntil([&] {
        return orvane::testing::ScreenPixels(changedRect) == orvane::testing::ScreenPixels(referenceRect);
    }));
    EXPECT_EQ(changed.Fields().state & kStateFading, 0u);
    EXPECT_TRUE(orvane::testing::SaveScreenshot(GetWindowRect(hwnd), "tile-new-text.png"));
    DestroyWindow(hwnd);
    unsetenv("ORVANE_NO_ANIMATIONS");
}

}  // namespace
}  // namespace orvane
