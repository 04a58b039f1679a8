// A real popup menu on the X server: the text fields' context menu opens over its window, holds
// the pointer and keyboard, and a click outside it closes it and ends its loop.
#include <gtest/gtest.h>

#include <X11/keysym.h>
#include "MenuTestSupport.h"
#include "platform/fs/Files.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Loop.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/ControlTestSupport.h"
#include "ui/core/LayoutLoader.h"
#include "ui/core/UiControlKinds.h"
#include "ui/core/UiMenu.h"
#include "ui/support/ScreenCapture.h"

namespace orvane {
namespace {

using namespace winsys;
namespace x = winsys::testing;

// The static runs the start only once per test program, and later calls return its first result.
// With no display backend, every call gives false and nothing is started.
bool StartOnDisplay() {
    static const bool started = [] {
        if (!x::Backend()) return false;
        StartUiToolkit();
        InitUiToolkit(orvane::testing::StartOptions(LoadDllFromMemory(RuntimeImage())));
        InstallMenuItems();
        return true;
    }();
    return started;
}

TEST(MenuOnScreen, AClickOutsideClosesTheMenuAndEndsItsLoop) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    const WindowId hostWindow = CreateDirectUiWindow({.x = 100, .y = 100, .width = 400, .height = 300});
    UiWindow host;
    ASSERT_TRUE(host.BindToWindow(hostWindow));
    orvane::testing::RecordingControl edit;
    edit.paint = 0xFFFFFFFF;
    edit.Create(hostWindow, 20, 20, 300, 26);
    std::vector<std::uintptr_t> commands;
    // Records the command ids the menu sends to the control; a click outside must send none.
    edit.handler = [&](const ControlMessage& m) -> std::intptr_t {
        if (m.id == WM_COMMAND) commands.push_back(m.wParam);
        return 0;
    };
    ShowWindow(hostWindow, SW_SHOW);
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hostWindow)));

    orvane::testing::ChainGuard guard;
    orvane::testing::Later later;
    WindowId menuWindow;
    bool grabbed = false;
    UiMenu& menu = EditContextMenu();
    // The test needs the posted work to run while PopupMenu waits on the open menu, since grabbed
    // and the closed menu window are checked only after PopupMenu returns.
    menu.SetEventHandler([&](WindowId w, bool) {
        menuWindow = w;
        guard.roots.push_back(w);
        later.Post([&] {
            ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(menuWindow)));
            // The open chain holds the pointer.
            grabbed = x::PumpUntil([] {
                // A pointer grab tried from the test's own X connection returns AlreadyGrabbed
                // while the menu chain holds the pointer; PumpUntil keeps trying until that is
                // seen.
                return XGrabPointer(x::Driver(), DefaultRootWindow(x::Driver()), False, ButtonPressMask,
                                    GrabModeAsync, GrabModeAsync, None, None, CurrentTime) == AlreadyGrabbed;
            });
            // The pointer resting on "复制(&C)" highlights it.
            SendToControl(orvane::testing::ItemsOf(menuWindow).at(1)->GetHandle(), UIM_MOUSE_ENTER, 0, 0);
            PumpPendingMessages();
            const Rect shown = GetWindowRect(menuWindow);
            EXPECT_TRUE(orvane::testing::SaveScreenshot(
                Rect{shown.left - 40, shown.top - 40, shown.right + 40, shown.bottom + 40},
                "edit-context-menu.png"));
            x::Click({5, 5});  // on the bare desktop
        });
    });
    PopupMenu(edit, menu, 200, 160);
    // Clears the handler, because it captures this test's locals by reference and EditContextMenu
    // returns a menu that outlives the test.
    menu.SetEventHandler({});
    EXPECT_TRUE(grabbed);
    // The outside click both destroyed the menu window and let PopupMenu return.
    EXPECT_FALSE(IsWindow(menuWindow));
    EXPECT_TRUE(commands.empty());
    DestroyWindow(hostWindow);
}

TEST(MenuOnScreen, KeysReachTheOpenMenuWhileItHoldsTheKeyboard) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    const WindowId hostWindow = CreateDirectUiWindow({.x = 100, .y = 100, .width = 300, .height = 200});
    UiWindow host;
    ASSERT_TRUE(host.BindToWindow(hostWindow));
    ShowWindow(hostWindow, SW_SHOW);
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hostWindow)));

    orvane::testing::ChainGuard guard;
    orvane::testing::Later later;
    std::vector<std::uintptr_t> keys;
    UiMenu menu;
    menu.AddItem("one");
    menu.SetEventHandler([&](WindowId w, bool) {
        guard.roots.push_back(w);
        // Wraps the menu window's procedure to record key-down codes and then pass every message
        // on to the previous procedure, so the menu still handles them.
        const WindowProc previous = GetWindowProc(w);
        SetWindowProc(
            w, [&keys, previous](WindowId window, std::uint32_t m, std::uintptr_t wp, std::intptr_t lp) {
                if (m == WM_KEYDOWN) keys.push_back(wp);
                return CallWindowProc(previous, window, m, wp, lp);
            });
        later.Post([&, w] {
            ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(w)));
            // Pressing and releasing the c key arrives as code 'C'. PumpUntil waits for it before
            // WM_CLOSE ends the menu's loop.
            x::PressKey(XK_c, true);
            x::PressKey(XK_c, false);
            x::PumpUntil([&] { return !keys.empty(); });
            PostMessage(w, WM_CLOSE, 0, 0);
        });
    });
    PopupMenu(host, menu, 150, 150);
    EXPECT_EQ(keys, (std::vector<std::uintptr_t>{'C'}));
    DestroyWindow(hostWindow);
}

TEST(LayoutOnScreen, ControlsShowTheTextColoursAndFontsOfTheirElements) {
    ORVANE_REQUIRE_DISPLAY();
    ASSERT_TRUE(StartOnDisplay());
    InstallControlKinds();
    RegisterControlKinds();
    const auto layout = files::ReadFile(ORVANE_FIXTURES_DIR "/layout/properties.xml", 1 << 16);
    ASSERT_TRUE(layout);
    UiWindow window;
    const WindowId hwnd = CreateFromLayout(window, *layout);
    ASSERT_TRUE(hwnd);
    window.Show();
    ASSERT_TRUE(x::WaitViewable(x::Backend()->NativeHandle(hwnd)));
    // The image box's back colour, once the window is on the screen.
    const Point imageBox = ClientToScreen(hwnd, {220, 160});
    EXPECT_TRUE(x::PumpUntil([&] { return orvane::testing::ScreenPixel(imageBox) == 0xFF8000; }))
        << std::hex << orvane::testing::ScreenPixel(imageBox);
    EXPECT_TRUE(orvane::testing::SaveScreenshot(GetWindowRect(hwnd), "layout-properties.png"));
    DestroyWindow(hwnd);
}

}  // namespace
}  // namespace orvane
