// Start-up state, the version code table, window creation geometry and styles.
#include <gtest/gtest.h>

#include <tuple>

#include "UiCoreTestSupport.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/ToolkitText.h"

namespace orvane {
namespace {

using namespace winsys;

TEST(ToolkitStartup, SetsUpTheToolkitState) {
    testing::StartHeadlessToolkit();
    // 6.4 is the code the table below gives for 10.0 on a 64-bit workstation.
    EXPECT_FLOAT_EQ(Toolkit().windowsVersionCode, 6.4f);
    EXPECT_EQ(Toolkit().defaultCursor, LoadSystemCursor(SystemCursor::Arrow));
    EXPECT_EQ(Toolkit().textRenderingHint, 1);
    EXPECT_TRUE(IsWindowClassRegistered(kDirectUiClassName));
    // Registering the same class again is refused.
    EXPECT_FALSE(RegisterDirectUiWindowClass());
    // The program's icon, drawn at 16 and 32 pixels, is every toolkit window's small and big icon.
    const WindowId window = CreateDirectUiWindow({});
    // Each icon is checked at its pixel size and against the WM_GETICON kind that should return
    // it.
    for (const auto& [icon, kind, size] :
         {std::tuple{Toolkit().smallProgramIcon, std::uintptr_t(ICON_SMALL), 16},
          std::tuple{Toolkit().largeProgramIcon, std::uintptr_t(ICON_BIG), 32}}) {
        const std::optional<Picture> picture = GetIconPicture(icon);
        ASSERT_TRUE(picture) << size;
        EXPECT_EQ(picture->width, size);
        EXPECT_EQ(picture->height, size);
        // WM_GETICON returns the icon packed in its result, and FromParam unpacks it for
        // comparison.
        EXPECT_EQ(IconId::FromParam(SendMessage(window, WM_GETICON, kind, 0)), icon);
    }
    DestroyWindow(window);
}

// The code depends on the workstation and 64-bit flags as well as major.minor. For 5.2, a 32-bit
// server gives 5.01 while a 64-bit one gives 5.0. Servers on 6.0 and 6.1 both give 6.11. 5.0 gives
// 0. 7.2 gives 7.2 on a workstation and 7.21 on a server.
TEST(ToolkitStartup, VersionCodeTable) {
    struct Case {
        int major, minor;
        bool workstation, is64Bit;
        float code;
    };
    const Case cases[] = {
        {5, 1, true, false, 5.0f},  {5, 2, false, false, 5.01f}, {5, 2, false, true, 5.0f},
        {5, 0, true, false, 0.0f},  {6, 0, true, true, 6.0f},    {6, 0, false, true, 6.11f},
        {6, 1, false, true, 6.11f}, {6, 2, false, true, 6.31f},  {6, 3, true, true, 6.3f},
        {10, 0, true, true, 6.4f},  {10, 0, false, true, 6.31f}, {7, 2, true, true, 7.2f},
        {7, 2, false, true, 7.21f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.major) + "." + std::to_string(c.minor));
        EXPECT_FLOAT_EQ(WindowsVersionCodeFor(c.major, c.minor, c.workstation, c.is64Bit), c.code);
    }
}

// A window with everything left out is 380 by 250 and lands at x (1220 − 60 − 380) / 2 = 390, y
// (984 − 250) / 2 = 367.
TEST(ToolkitWindow, GeometryFollowsTheGivenAndLeftOutArguments) {
    auto& headless = testing::StartHeadlessToolkit();
    // The taskbar on the left: the work area starts at x 60.
    headless.SetWorkArea({60, 0, 1280, 984});
    struct Case {
        const char* name;
        DirectUiWindowArgs args;
        Rect expected;
    };
    // A height without a width is ignored, so the default size is used. The 1200-pixel main window
    // gets y = (984 − 1200) / 2 = −108, so it is not clamped to the work area.
    const Case cases[] = {
        {"everything left out", {}, Rect::FromXywh((1220 - 60 - 380) / 2, (984 - 250) / 2, 380, 250)},
        {"only a height", {.height = 500}, Rect::FromXywh((1220 - 60 - 380) / 2, (984 - 250) / 2, 380, 250)},
        {"main window",
         {.width = 800, .height = 1200, .resizable = false, .showInTaskbar = true},
         Rect::FromXywh((1220 - 60 - 800) / 2, (984 - 1200) / 2, 800, 1200)},
        {"explicit rectangle", {.x = 0, .y = 0, .width = 10, .height = 20}, Rect::FromXywh(0, 0, 10, 20)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowId window = CreateDirectUiWindow(c.args);
        ASSERT_TRUE(window);
        EXPECT_EQ(GetWindowRect(window), c.expected);
        EXPECT_EQ(headless.Window(window)->rect, c.expected);
        DestroyWindow(window);
    }
    // The full work area is restored so that later tests centre windows on the whole screen.
    headless.SetWorkArea({0, 0, 1280, 984});
}

TEST(ToolkitWindow, StylesAndClasses) {
    testing::StartHeadlessToolkit();
    const std::uint32_t kDefaultStyle =
        WS_POPUP | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;
    const WindowId main =
        CreateDirectUiWindow({.width = 800, .height = 1200, .resizable = false, .showInTaskbar = true});
    // With resizable false the main window has no WS_THICKFRAME, and showInTaskbar gives it
    // WS_EX_APPWINDOW.
    EXPECT_EQ(GetWindowStyle(main), kDefaultStyle);
    EXPECT_EQ(GetWindowExStyle(main), WS_EX_APPWINDOW);
    EXPECT_EQ(GetWindowClassName(main), kDirectUiClassName);

    struct Case {
        const char* name;
        DirectUiWindowArgs args;
        std::uint32_t style, exStyle;
    };
    // An explicit style and extended style replace the defaults completely. An owned window can
    // still appear in the taskbar when asked to.
    const Case cases[] = {
        {"resizable", {.resizable = true}, kDefaultStyle | WS_THICKFRAME, WS_EX_APPWINDOW},
        {"not in the taskbar", {.showInTaskbar = false}, kDefaultStyle, WS_EX_TOOLWINDOW},
        {"owned drop-down",
         {.parent = main,
          .x = 5,
          .y = 5,
          .width = 50,
          .height = 50,
          .style = WS_POPUP,
          .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW},
         WS_POPUP,
         WS_EX_TOPMOST | WS_EX_TOOLWINDOW},
        {"owned and in the taskbar", {.parent = main, .showInTaskbar = true}, kDefaultStyle, WS_EX_APPWINDOW},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const WindowId window = CreateDirectUiWindow(c.args);
        ASSERT_TRUE(window);
        EXPECT_EQ(GetWindowStyle(window), c.style);
        EXPECT_EQ(GetWindowExStyle(window), c.exStyle);
        // The owner is the given parent, or a null id when no parent was given.
        EXPECT_EQ(GetOwner(window), c.args.parent.value_or(WindowId{}));
        DestroyWindow(window);
    }

    // An owned window takes its owner's class; an empty class name counts as left out; an
    // unknown class falls back to the toolkit's.
    ASSERT_TRUE(RegisterDirectUiWindowClass(std::string("OrvaneOther")));
    // OrvaneOther was registered just above, so the window gets that class.
    const WindowId other = CreateDirectUiWindow({.className = "OrvaneOther"});
    const WindowId child = CreateDirectUiWindow({.parent = other});
    EXPECT_EQ(GetWindowClassName(child), "OrvaneOther");
    const WindowId empty = CreateDirectUiWindow({.parent = other, .className = ""});
    EXPECT_EQ(GetWindowClassName(empty), "OrvaneOther");
    // A class that was never registered does not make creation fail; the window gets the toolkit's
    // class instead.
    const WindowId unknown = CreateDirectUiWindow({.className = "NoSuchClass"});
    EXPECT_EQ(GetWindowClassName(unknown), kDirectUiClassName);
    for (WindowId w : {unknown, other, main}) DestroyWindow(w);
}

// Empty input gives an empty string that is still terminated. The invalid byte 0xFF becomes the
// replacement character U+FFFD.
TEST(ToolkitText, ConvertsBothWays) {
    EXPECT_EQ(AnsiToWide(""), u"");
    EXPECT_EQ(AnsiToWide("").c_str()[0], u'\0');
    EXPECT_EQ(AnsiToWide("启动游戏"), u"启动游戏");
    EXPECT_EQ(WideToAnsi(u"微软雅黑"), "微软雅黑");
    EXPECT_EQ(AnsiToWide("\xFF"), u"\uFFFD");
}

}  // namespace
}  // namespace orvane
