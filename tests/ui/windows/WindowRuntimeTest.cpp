// Toolkit windows with the runtime loaded and its default theme: the main window's caption and
// background, and showing and closing through the runtime's window animation.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/winsys/Headless.h"
#include "platform/winsys/Window.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/UiWindow.h"

namespace orvane {
namespace {

using namespace winsys;

// A runtime-backed window for these tests. It is created 800 by 1200, then moved to top 350 and
// cut to height 430 once attached, and it counts the destroy notifications it receives.
struct MainWindow {
    WindowId hwnd;
    UiWindow window;
    int destroyed = 0;

    MainWindow() {
        // The last argument 1 lets setenv replace any value already in the environment, so every
        // test starts with the variable set to "1".
        setenv("ORVANE_NO_ANIMATIONS", "1", 1);
        testing::StartRuntime();
        hwnd = CreateDirectUiWindow({.width = 800, .height = 1200, .showInTaskbar = true});
        window.Attach(hwnd, {.backgroundColor = 0xFFFFFF,
                             .captionFlags = kCaptionTitle | kCaptionClose | kCaptionMin,
                             .alpha = 200,
                             .backgroundFill = 1,
                             .glass = true,
                             .cornerRadius = 0});
        window.Top(350);
        window.Height(430);
        // The handler bumps destroyed and returns 0 through the comma operator; the close test
        // expects the count to reach exactly 1.
        window.OnDestroy([this](std::intptr_t) -> std::intptr_t { return ++destroyed, 0; });
    }
    ~MainWindow() {
        // The close test destroys the window itself, so the check keeps the destructor from
        // destroying a handle that no longer exists.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
};

// An absent caption part gives an empty rectangle, so a comparison against it fails as a mismatch
// instead of reading through a null pointer.
gfx::Rect RectOf(const UiControl* control) {
    if (!control) return {};
    const UiControlRecord& r = control->Fields();
    return {r.left, r.top, r.width, r.height};
}

TEST(WindowWithRuntime, MainWindowCaptionAndBackground) {
    MainWindow main;
    const std::uint32_t style = GetWindowStyle(main.hwnd);
    EXPECT_TRUE(style & WS_POPUP);
    EXPECT_TRUE(style & WS_SYSMENU);
    // Max is not among the caption flags passed to Attach, and the style carries no maximize box
    // either.
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    EXPECT_TRUE(GetWindowExStyle(main.hwnd) & WS_EX_LAYERED);
    EXPECT_NE(main.window.Theme(), 0);
    EXPECT_EQ(main.window.Fields().captionHeight, 30);
    EXPECT_EQ(main.window.Fields().shadowMargins, (Edges{0, 0, 0, 0}));
    main.window.Show({.effect = 3, .value4 = 3});
    EXPECT_TRUE(IsWindowVisible(main.hwnd));
    EXPECT_TRUE(main.window.UpdatesEnabled());
    // Buttons right to left from the content's right edge; the title between icon offset and Min.
    EXPECT_EQ(RectOf(main.window.CaptionPart(kCaptionClose)), (gfx::Rect{768, 0, 33, 26}));
    // Min ends at 740 + 28 = 768, exactly where Close begins, so the two buttons touch with no
    // gap.
    EXPECT_EQ(RectOf(main.window.CaptionPart(kCaptionMin)), (gfx::Rect{740, 0, 28, 26}));
    // The title ends at 10 + 726 = 736, four pixels short of Min's left edge at 740.
    EXPECT_EQ(RectOf(main.window.CaptionPart(kCaptionTitle)), (gfx::Rect{10, 1, 726, 30}));
    EXPECT_EQ(main.window.CaptionPart(kCaptionMax), nullptr);
    EXPECT_EQ(main.window.CaptionPart(kCaptionIcon), nullptr);
    // White at the window's alpha, premultiplied.
    EXPECT_EQ(main.window.Fields().backBuffer.Pixel(400, 200), gfx::MakeArgb(200, 200, 200, 200));
    // The width stays the 800 given at creation, while the height is the 430 set by Height(430),
    // not the 1200 the window was created with.
    EXPECT_EQ(main.window.Fields().size, (gfx::Size{800, 430}));
}

TEST(WindowWithRuntime, CloseWithAnimationRunsTheSequenceOnce) {
    MainWindow main;
    main.window.Show({.effect = 3, .value4 = 3});
    main.window.SetCloseAnimation({.effect = 3, .value4 = 3});
    SendMessage(main.hwnd, WM_CLOSE, 0, 0);
    // The test expects the close, animation included, to have destroyed the window by the time
    // SendMessage returns.
    EXPECT_FALSE(IsWindow(main.hwnd));
    EXPECT_EQ(main.destroyed, 1);
}

TEST(WindowWithRuntime, UnknownEffectShowsPlainly) {
    MainWindow main;
    // 77 is not one of the effects the other tests use; the test expects the window to be shown
    // and updating anyway.
    main.window.Show({.effect = 77});
    EXPECT_TRUE(IsWindowVisible(main.hwnd));
    EXPECT_TRUE(main.window.UpdatesEnabled());
}

}  // namespace
}  // namespace orvane
