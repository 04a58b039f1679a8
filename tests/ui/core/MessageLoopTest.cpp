// The message loop, the input pump, visibility and the colour conversions.
#include <gtest/gtest.h>

#include "UiCoreTestSupport.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MessageLoop.h"

namespace orvane {
namespace {

using namespace winsys;

// RgbToArgb swaps the colour reference's low and high bytes and puts the alpha in the top byte.
// For example, 0xFF8800 becomes 0xFF0088FF. When the alpha is left out it counts as 0xFF.
TEST(Colour, ConversionTable) {
    struct Case {
        std::uint32_t colorRef;
        std::optional<std::uint32_t> alpha;
        std::uint32_t argb;
    };
    const Case cases[] = {
        {0xFF8800, 255, 0xFF0088FF},
        {0xFFFFFF, 0, 0x00FFFFFF},
        {0x0000FF, std::nullopt, 0xFFFF0000},
        {0x123456, 0x1C8, 0xC8563412},  // only the alpha's low byte
    };
    // The last case keeps only the alpha's low byte: 0x1C8 becomes 0xC8, in front of 0x563412.
    for (const Case& c : cases) EXPECT_EQ(RgbToArgb(c.colorRef, c.alpha), c.argb) << std::hex << c.colorRef;
    std::uint8_t alpha = 0;
    // ArgbToRgb reverses the byte swap and returns the top byte through the out parameter:
    // 0x80FF0000 gives 0x0000FF with alpha 0x80.
    EXPECT_EQ(ArgbToRgb(0x80FF0000, alpha), 0x0000FFu);
    EXPECT_EQ(alpha, 0x80);
    EXPECT_EQ(ArgbToRgb(0xFF0088FF, alpha), 0xFF8800u);
    EXPECT_EQ(alpha, 0xFF);
}

// Without a value, SetWindowVisible only reports visibility. With a value, it applies the value
// and then reports it. A null window id gives false.
TEST(MessageLoop, VisibilityIsSetOnlyWhenGiven) {
    testing::StartHeadlessToolkit();
    const WindowId window = CreateDirectUiWindow();
    // A newly created window starts out hidden.
    EXPECT_FALSE(SetWindowVisible(window));
    EXPECT_TRUE(SetWindowVisible(window, true));
    EXPECT_TRUE(SetWindowVisible(window));
    EXPECT_FALSE(SetWindowVisible(window, false));
    EXPECT_FALSE(SetWindowVisible(WindowId{}, true));
    DestroyWindow(window);
}

// PumpPendingInput dispatches nothing while no input is waiting, even if posted messages are
// queued.
TEST(MessageLoop, PumpPendingInputLeavesPostedMessagesWithoutInput) {
    auto& headless = testing::StartHeadlessToolkit();
    const WindowId window = CreateDirectUiWindow({.x = 0, .y = 0, .width = 100, .height = 100});
    ShowWindow(window, SW_SHOWNA);
    int posted = 0, presses = 0;
    SetWindowProc(window,
                  [&](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
                      if (m == WM_USER) ++posted;
                      if (m == WM_LBUTTONDOWN) ++presses;
                      return DefWindowProc(w, m, wp, lp);
                  });
    PostMessage(window, WM_USER, 0, 0);
    PumpPendingInput();
    // No input is queued yet, so the posted WM_USER is still undelivered.
    EXPECT_EQ(posted, 0);
    headless.Click(window, {10, 10});
    PumpPendingInput();
    // The pump that handles the click also delivers the WM_USER that was posted earlier.
    EXPECT_EQ(posted, 1);
    EXPECT_EQ(presses, 1);
    DestroyWindow(window);
}

TEST(MessageLoop, APopupLoopEndsWithItsWindowAndTheMainLoopGoesOn) {
    testing::StartHeadlessToolkit();
    const WindowId main = CreateDirectUiWindow();
    std::vector<std::string> trace;
    SetWindowProc(
        main, [&](WindowId w, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) -> std::intptr_t {
            if (m == WM_USER) {
                const WindowId menu = CreateDirectUiWindow({.parent = w, .style = WS_POPUP});
                // The timer kills itself by its own id before posting WM_CLOSE, so it fires only
                // once.
                SetThreadTimer(10, [menu](WindowId, std::uint32_t, std::uintptr_t id, std::uint32_t) {
                    KillTimer({}, id);
                    PostMessage(menu, WM_CLOSE, 0, 0);
                });
                trace.push_back("menu");
                // This nested loop runs inside main's window procedure and returns when the menu
                // window closes. It ends without a quit message, so main's own loop keeps going
                // afterwards.
                RunMessageLoop(menu);
                trace.push_back("menu closed");
                PostMessage(w, WM_USER + 1, 0, 0);
            }
            if (m == WM_USER + 1) {
                trace.push_back("main still running");
                // The quit code 4 becomes the value returned by the outer RunMessageLoop below.
                PostQuitMessage(4);
            }
            return DefWindowProc(w, m, wp, lp);
        });
    PostMessage(main, WM_USER, 0, 0);
    EXPECT_EQ(RunMessageLoop(main), 4);
    EXPECT_EQ(trace, (std::vector<std::string>{"menu", "menu closed", "main still running"}));
    EXPECT_TRUE(IsWindow(main));
    DestroyWindow(main);
    // For a window that has been destroyed, the loop returns 0.
    EXPECT_EQ(RunMessageLoop(main), 0);
}

}  // namespace
}  // namespace orvane
