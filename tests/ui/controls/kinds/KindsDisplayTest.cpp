// The basic kinds on the X server: a caption row (icon, title, minimise, maximise, close) over a
// picture, as the screen shows it, saved as kinds-on-screen.png under the build folder.
#include <gtest/gtest.h>

#include "platform/winsys/Loop.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/ImageBox.h"
#include "ui/controls/Label.h"
#include "ui/controls/SysButton.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;

// The lambda runs once per process and its result is cached, so when no X backend exists every
// later call also returns false without trying again.
bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        return true;
    }();
    return started;
}

// Encodes a width by height PNG of one colour, used as each image box's picture.
ByteArray Solid(int width, int height, gfx::Argb colour) {
    gfx::ArgbImage image = *gfx::ArgbImage::Create(width, height);
    std::fill(image.pixels.begin(), image.pixels.end(), colour);
    return gfx::EncodeImage(image, gfx::ImageFormat::kPng);
}

TEST(KindsOnScreen, CaptionRowReachesTheScreen) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    const WindowId hwnd = CreateDirectUiWindow({.x = 100, .y = 100, .width = 420, .height = 160});
    UiWindow host;
    ASSERT_TRUE(host.BindToWindow(hwnd));
    // The default theme handle goes into the host's record and is also passed to each caption
    // button as it is created.
    const std::intptr_t theme = UiToolkitDefaults().defaultThemeHandle;
    host.Record().themeHandle = theme;
    ImageBox background, icon;
    ASSERT_TRUE(background.Create(hwnd, 0, 0, 420, 160, Solid(4, 4, 0xFFF4F6F8)));
    ASSERT_TRUE(icon.Create(hwnd, 8, 5, 20, 20, Solid(20, 20, 0xFF2E7D32)));
    Label title;
    ASSERT_TRUE(title.Create(hwnd, 32, 0, 200, 30, "Orvane 启动器 1.20.1"));
    SysButton buttons[3];
    const std::int32_t types[] = {kSysButtonMin, kSysButtonMax, kSysButtonClose};
    // Buttons are 28 px apart, ending 33 px from the right edge, and the first two sit 5 px
    // further left: minimise at 326, maximise at 354, close at 387.
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(buttons[i].Create(hwnd, theme, 420 - 33 - 28 * (2 - i) - (i == 2 ? 0 : 5), 0, types[i]));
    Label body;
    ASSERT_TRUE(body.Create(hwnd, 20, 60, 380, 60, "发光的文字 Glow",
                            {.textColor = 0xFF1B2838, .fontSize = 24, .textEffect = 3}));
    ShowWindow(hwnd, SW_SHOW);
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hwnd)));

    // The icon box sits at 8,5 and is 20 by 20, so 18,15 is its centre, turned into a screen point
    // for reading back.
    const Point iconPoint = ClientToScreen(hwnd, {18, 15});
    // The screen pixel is compared as plain RGB with no alpha byte; pumping continues until the
    // icon's green reaches the screen or PumpUntil gives up.
    EXPECT_TRUE(x::PumpUntil([&] { return orvane::testing::ScreenPixel(iconPoint) == 0x2E7D32; }))
        << std::hex << orvane::testing::ScreenPixel(iconPoint);
    // The caption buttons fade in on their first paint.
    EXPECT_TRUE(x::PumpUntil([&] {
        // The screenshot waits until no caption button still carries kStateFading, so it shows the
        // settled buttons.
        for (const SysButton& button : buttons)
            if (button.Fields().state & kStateFading) return false;
        return true;
    }));
    EXPECT_TRUE(orvane::testing::SaveScreenshot(GetWindowRect(hwnd), "kinds-on-screen.png"));
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace orvane
