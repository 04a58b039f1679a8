// Caption buttons: part names and window commands by type and window state, sizes and looks
// from the program's default theme, clicks posted to the window.
#include <gtest/gtest.h>

#include "KindsTestSupport.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Queue.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/SysButton.h"
#include "ui/core/UiToolkitInit.h"

namespace orvane {
namespace {

using namespace winsys;

// Each row pairs a button type and window state with the part and command expected. A maximise
// button shows and posts restore only while maximised, and a minimise button does so only while
// minimised. Close ignores the state. Menu, skin, report and setting buttons post nothing, and the
// unlisted type 3 gives the bare prefix and no command.
TEST(SysButton, PartAndCommandByTypeAndWindowState) {
    const struct {
        std::int32_t type;
        bool maximised, minimised;
        const char* part;
        std::optional<WindowCommand> command;
    } cases[] = {
        {kSysButtonClose, false, false, "SysButton.Close", WindowCommand{WM_CLOSE, 0}},
        {kSysButtonClose, true, true, "SysButton.Close", WindowCommand{WM_CLOSE, 0}},
        {kSysButtonMax, false, false, "SysButton.Max", WindowCommand{WM_SYSCOMMAND, SC_MAXIMIZE}},
        {kSysButtonMax, true, false, "SysButton.Restore", WindowCommand{WM_SYSCOMMAND, SC_RESTORE}},
        {kSysButtonMax, false, true, "SysButton.Max", WindowCommand{WM_SYSCOMMAND, SC_MAXIMIZE}},
        {kSysButtonMin, false, false, "SysButton.Min", WindowCommand{WM_SYSCOMMAND, SC_MINIMIZE}},
        {kSysButtonMin, false, true, "SysButton.Restore", WindowCommand{WM_SYSCOMMAND, SC_RESTORE}},
        {kSysButtonMin, true, false, "SysButton.Min", WindowCommand{WM_SYSCOMMAND, SC_MINIMIZE}},
        {kSysButtonMenu, true, false, "SysButton.Menu", std::nullopt},
        {kSysButtonSkin, false, false, "SysButton.Skn", std::nullopt},
        {kSysButtonReport, false, false, "SysButton.Report", std::nullopt},
        {kSysButtonSetting, false, false, "SysButton.Setting", std::nullopt},
        {3, false, false, "SysButton.", std::nullopt},
    };
    // The type is streamed into each failure message, so a failing expectation names the row it
    // came from.
    for (const auto& c : cases) {
        EXPECT_EQ(SysButtonPaintPart(c.type, c.maximised, c.minimised), c.part) << c.type;
        EXPECT_EQ(SysButtonCommand(c.type, c.maximised, c.minimised), c.command) << c.type;
    }
    // The part name takes only the type, so a maximise button names its maximise part whatever the
    // window state.
    EXPECT_EQ(SysButtonPartName(kSysButtonMax), "SysButton.Max");
}

// Takes every message the window's queue holds and answers the window commands among them.
std::vector<WindowCommand> PostedCommands(WindowId hwnd) {
    std::vector<WindowCommand> commands;
    Message message;
    // Passing true removes each message as it is read, so the loop empties the queue. Messages for
    // other windows or of other kinds are lost as well.
    while (PeekMessage(message, true))
        if (message.window == hwnd && (message.message == WM_CLOSE || message.message == WM_SYSCOMMAND))
            commands.push_back({message.message, message.wParam});
    return commands;
}

TEST(SysButton, SizedAndDrawnByTheThemeAndClicksPostTheirCommand) {
    testing::StartRuntime();
    testing::KindsHost host;
    const std::intptr_t theme = UiToolkitDefaults().defaultThemeHandle;
    // The host window's record carries the same theme handle that each Create below receives.
    host.window.Record().themeHandle = theme;
    SysButton close, max, menu, unknown;
    ASSERT_TRUE(close.Create(host.hwnd, theme, 300, 0, kSysButtonClose));
    ASSERT_TRUE(max.Create(host.hwnd, theme, 270, 0, kSysButtonMax));
    ASSERT_TRUE(menu.Create(host.hwnd, theme, 240, 0, kSysButtonMenu));
    ASSERT_TRUE(unknown.Create(host.hwnd, theme, 200, 0, 3));
    EXPECT_EQ(close.Fields().kindName, "SYSBUTTON");
    EXPECT_EQ(close.Type(), kSysButtonClose);
    // Close is 33 x 26 and maximise is 28 x 26, both from the default theme.
    EXPECT_EQ((gfx::Size{close.Fields().width, close.Fields().height}), (gfx::Size{33, 26}));
    EXPECT_EQ((gfx::Size{max.Fields().width, max.Fields().height}), (gfx::Size{28, 26}));
    // Type 3 still creates, but the theme gives it no size.
    EXPECT_EQ((gfx::Size{unknown.Fields().width, unknown.Fields().height}), (gfx::Size{0, 0}));
    // Caption buttons take neither focus nor a Tab stop.
    EXPECT_FALSE(close.Fields().state & kStateFocusable);
    EXPECT_FALSE(close.Fields().tabStop);
    EXPECT_EQ(close.Fields().animationInterval, 25);

    // Hover fades in 8 frames; a press shows at once.
    close.ProcessMessage(UIM_MOUSE_ENTER);
    // Eight frames at an interval of 25 make the hover fade last 8 × 25 = 200 in the interval's
    // units.
    EXPECT_EQ(close.Fields().animationFrames, 8);
    close.ProcessMessage(WM_LBUTTONDOWN);
    EXPECT_EQ(close.Fields().animationFrames, 0);
    // With no frames left, the canvas already holds fully opaque pixels after the press.
    EXPECT_EQ(testing::MaxAlpha(close.Fields().canvas), 255u);

    // This empties the queue of anything posted before the clicks, so the next call sees only what
    // the clicks post.
    PostedCommands(host.hwnd);
    close.ProcessMessage(UIM_CLICK);
    max.ProcessMessage(UIM_CLICK);
    menu.ProcessMessage(UIM_CLICK);
    // The menu click posts nothing, so two commands come back, in click order.
    EXPECT_EQ(PostedCommands(host.hwnd),
              (std::vector<WindowCommand>{{WM_CLOSE, 0}, {WM_SYSCOMMAND, SC_MAXIMIZE}}));

    // A bound click handler that answers nonzero keeps the window as it is.
    close.OnClick([](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return 1; });
    close.ProcessMessage(UIM_CLICK);
    EXPECT_TRUE(PostedCommands(host.hwnd).empty());
}

}  // namespace
}  // namespace orvane
