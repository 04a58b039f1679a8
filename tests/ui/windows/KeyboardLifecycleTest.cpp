// Keyboard routing, mnemonics, size changes, the outline and teardown of a toolkit window.
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::AttachedWindow;
using testing::RecordingControl;

// WM_KEYDOWN is sent rather than posted, so the window's answer comes back directly. For Tab, that
// answer is the newly focused control's handle, or 0.
std::intptr_t KeyDown(WindowId hwnd, int key) {
    return SendMessage(hwnd, WM_KEYDOWN, static_cast<std::uintptr_t>(key), 0);
}

TEST(Keyboard, TabWalksTheChainSkippingAndWrapping) {
    AttachedWindow host(AttachArgs{.captionFlags = 0});
    RecordingControl a, b, c, d, e, hiddenPage, onHiddenPage, disabledPanel, inDisabledPanel, parked,
        onParked;
    a.Create(host.hwnd, 0, 40, 20, 20);
    b.Create(host.hwnd, 30, 40, 20, 20);
    c.Create(host.hwnd, 60, 40, 20, 20);
    // d is skipped because it is not a tab stop, e because it is invisible, and c because it is
    // disabled further down.
    d.Create(host.hwnd, 90, 40, 20, 20, {.tabStop = false});
    e.Create(host.hwnd, 120, 40, 20, 20, {.visible = false});
    // Controls on a hidden page, in a disabled panel and on a panel parked below the window's
    // edge (only its top strip inside) are out of the player's reach.
    hiddenPage.Create(host.hwnd, 0, 100, 100, 50, {.visible = false, .focusable = false});
    onHiddenPage.Create(hiddenPage, 0, 0, 20, 20);
    disabledPanel.Create(host.hwnd, 100, 100, 100, 50, {.focusable = false});
    inDisabledPanel.Create(disabledPanel, 0, 0, 20, 20);
    parked.Create(host.hwnd, 0, 290, 400, 200, {.focusable = false});
    // onParked's top lies at 290 + 30 = 320, below the strip of its parent that is inside the
    // window.
    onParked.Create(parked, 20, 30, 20, 20);
    c.Disabled(true);
    disabledPanel.Disabled(true);
    host.window.Show();
    const struct {
        const char* name;
        RecordingControl* expected;
    } steps[] = {{"nothing focused: the head", &a},
                 {"next", &b},
                 {"disabled, no tab stop, hidden, out of reach skipped; wraps", &a}};
    // Each step checks both the answer and the two focus fields, so a Tab that moved only one of
    // them fails.
    for (const auto& s : steps) {
        EXPECT_EQ(KeyDown(host.hwnd, VK_TAB), s.expected->GetHandle().ToParam()) << s.name;
        EXPECT_EQ(host.window.Fields().focusedControl, s.expected) << s.name;
        EXPECT_EQ(host.window.Fields().keyboardFocusControl, s.expected) << s.name;
    }
}

TEST(Keyboard, TabWithoutCandidatesAnswersZero) {
    AttachedWindow host(AttachArgs{.captionFlags = 0});
    RecordingControl a;
    // The only control cannot take focus, so Tab finds no candidate, answers 0 and leaves focus
    // empty.
    a.Create(host.hwnd, 0, 40, 20, 20, {.focusable = false});
    EXPECT_EQ(KeyDown(host.hwnd, VK_TAB), 0);
    EXPECT_EQ(host.window.Fields().focusedControl, nullptr);
}

TEST(Keyboard, EnterSpaceEscAndWindowHandler) {
    AttachedWindow host(AttachArgs{.captionFlags = 0});
    RecordingControl a;
    a.Create(host.hwnd, 0, 40, 20, 20);
    host.window.Show();
    // Tab first focuses a, so that Return and Space reach it; each of them adds one UIM_CLICK.
    KeyDown(host.hwnd, VK_TAB);
    KeyDown(host.hwnd, VK_RETURN);
    KeyDown(host.hwnd, VK_SPACE);
    EXPECT_EQ(a.Count(UIM_CLICK), 2);
    // The window's handler takes a key before the control.
    host.window.OnKeyDown(
        [](std::intptr_t, int key, std::uint32_t) -> std::intptr_t { return key == VK_SPACE; });
    KeyDown(host.hwnd, VK_SPACE);
    EXPECT_EQ(a.Count(UIM_CLICK), 2);
    // Esc closes only when asked to.
    KeyDown(host.hwnd, VK_ESCAPE);
    // The pump lets any queued message run before IsWindow is checked, so a close that was merely
    // pending would show.
    PumpPendingMessages();
    EXPECT_TRUE(IsWindow(host.hwnd));
    host.window.CloseOnEsc(true);
    KeyDown(host.hwnd, VK_ESCAPE);
    PumpPendingMessages();
    EXPECT_FALSE(IsWindow(host.hwnd));
}

TEST(Keyboard, MnemonicPriority) {
    AttachedWindow host(AttachArgs{.captionFlags = 0});
    RecordingControl hidden, hiddenPage, onHiddenPage, disabled, first, second;
    hidden.Create(host.hwnd, 0, 40, 20, 20, {.visible = false});
    hiddenPage.Create(host.hwnd, 0, 100, 100, 50, {.visible = false});
    onHiddenPage.Create(hiddenPage, 0, 0, 20, 20);
    disabled.Create(host.hwnd, 30, 40, 20, 20);
    first.Create(host.hwnd, 60, 40, 20, 20);
    second.Create(host.hwnd, 90, 40, 20, 20);
    disabled.Disabled(true);
    auto registerLetter = [&](RecordingControl& c, char32_t letter) {
        return SendMessage(host.hwnd, UIM_MNEMONIC, static_cast<std::uintptr_t>(c.GetHandle().ToParam()),
                           letter);
    };
    EXPECT_EQ(registerLetter(hidden, 'a'), 1);
    registerLetter(onHiddenPage, 'a');
    registerLetter(disabled, 'A');
    registerLetter(first, 'x');
    // A control holds one letter, so the new registration replaces first's 'x'. That leaves 5
    // pairs: hidden, onHiddenPage, disabled, first and second.
    registerLetter(first, 'a');  // replaces its 'x'
    registerLetter(second, 'a');
    ASSERT_EQ(host.window.Fields().mnemonics.size(), 5u);
    // Alt+A: the hidden, the hidden page's and the disabled pair are skipped; of two usable pairs
    // the earlier wins.
    EXPECT_EQ(SendMessage(host.hwnd, WM_SYSCHAR, 'A', 0), 0);
    EXPECT_EQ(first.Count(UIM_CLICK), 1);
    EXPECT_EQ(second.Count(UIM_CLICK), 0);
    // 'x' was replaced, so no pair matches it: the answer is not 1 and no click is added.
    EXPECT_FALSE(SendMessage(host.hwnd, WM_SYSCHAR, 'x', 0) == 1);
    EXPECT_EQ(first.Count(UIM_CLICK), 1);
    // Letter 0 removes; a destroyed control leaves the list.
    registerLetter(first, 0);
    SendMessage(host.hwnd, WM_SYSCHAR, 'a', 0);
    EXPECT_EQ(second.Count(UIM_CLICK), 1);
    second.Destroy();
    EXPECT_EQ(host.window.Fields().mnemonics.size(), 3u);
}

TEST(Lifecycle, SizeChangeRebuildsOnlyWhenTheSizeChanges) {
    AttachedWindow host(AttachArgs{.captionFlags = kCaptionClose | kCaptionMin});
    host.window.SetTheme({}, {}, std::nullopt, false, testing::kMarginTheme);
    host.window.Show();
    std::vector<std::pair<int, int>> sizes;
    host.window.OnSize(
        [&](std::intptr_t, int w, int h) -> std::intptr_t { return sizes.emplace_back(w, h), 0; });
    RecordingControl anchored;
    anchored.Create(host.hwnd, 10, 40, 50, 20);
    // The anchored control stretches with the window: its width grows by the same 100 pixels the
    // window gains (500 instead of 400).
    anchored.SetAnchor(true, true, true, false);
    SendMessage(host.hwnd, WM_SIZE, SIZE_RESTORED, PackWords(500, 350));
    EXPECT_EQ(sizes, (std::vector<std::pair<int, int>>{{500, 350}}));
    EXPECT_EQ(host.window.Fields().backBuffer.size(), (gfx::Size{500, 350}));
    EXPECT_EQ(host.window.Fields().contentRect, (Edges{15, 9, 483, 327}));
    EXPECT_EQ(anchored.Fields().width, 50 + 100);
    EXPECT_TRUE(host.window.UpdatesEnabled());
    // The same size, and unknown size kinds, rebuild nothing.
    const std::uint8_t* buffer = host.window.Fields().backBuffer.data();
    SendMessage(host.hwnd, WM_SIZE, SIZE_RESTORED, PackWords(500, 350));
    // The same size again, and a size kind of 4, both leave the OnSize list and the back buffer's
    // storage untouched.
    SendMessage(host.hwnd, WM_SIZE, 4, PackWords(600, 350));
    EXPECT_EQ(sizes.size(), 1u);
    EXPECT_EQ(host.window.Fields().backBuffer.data(), buffer);
}

TEST(Lifecycle, OutlineFollowsTheCornerRadius) {
    AttachedWindow round(AttachArgs{
        .captionFlags = 0, .borderColors = std::vector<std::uint32_t>{0x808080}, .cornerRadius = 2});
    // The outline is the content rectangle, one pixel larger at the right and bottom for a round one.
    const gfx::Region outer = gfx::Region::RoundRect(0, 0, 401, 301, 2, 2);
    EXPECT_EQ(*round.window.Fields().windowRegion, outer);
    // With a border the paint clip lies one pixel inside, with radius max(2 - 3, 1).
    EXPECT_EQ(*round.window.Fields().borderRegion, gfx::Region::RoundRect(1, 1, 400, 300, 1, 1));
    AttachedWindow square(AttachArgs{.captionFlags = 0, .cornerRadius = 0});
    // A square window's outline is its plain rectangle, and the border clip is that same region.
    EXPECT_EQ(*square.window.Fields().windowRegion, gfx::Region::FromEdges(0, 0, 400, 300));
    EXPECT_EQ(*square.window.Fields().borderRegion, *square.window.Fields().windowRegion);
}

TEST(Lifecycle, DestroyRaisesTheWindowEventFirstAndReleasesEverything) {
    AttachedWindow host(AttachArgs{.captionFlags = kCaptionTitle | kCaptionClose});
    host.window.Show();
    RecordingControl parent, child;
    parent.Create(host.hwnd, 0, 40, 100, 100);
    child.Create(parent, 10, 10, 20, 20);
    std::vector<std::string> order;
    host.window.OnDestroy([&](std::intptr_t) -> std::intptr_t {
        // Everything still stands while the window's handler runs.
        order.push_back(child.IsCreated() ? "window (controls alive)" : "window (controls gone)");
        return 0;
    });
    parent.OnDestroy([&](std::intptr_t) -> std::intptr_t { return order.push_back("parent"), 0; });
    child.OnDestroy([&](std::intptr_t) -> std::intptr_t { return order.push_back("child"), 0; });
    // Pressing the button at (15, 55), inside the parent, starts a capture, so the teardown can be
    // shown to release it.
    SendMessage(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PackWords(15, 55));
    ASSERT_TRUE(host.window.Fields().capturing);
    DestroyWindow(host.hwnd);
    // The window's event first; then the controls, deepest first.
    EXPECT_EQ(order, (std::vector<std::string>{"window (controls alive)", "child", "parent"}));
    const UiWindowRecord& f = host.window.Fields();
    EXPECT_EQ(f.destroyed, 1);
    EXPECT_EQ(f.hwnd, WindowId{});
    EXPECT_EQ(f.firstControl, nullptr);
    EXPECT_EQ(f.focusedControl, nullptr);
    EXPECT_EQ(f.capturedControl, nullptr);
    EXPECT_TRUE(f.captionButtons.empty());
    EXPECT_EQ(f.captionTitle, nullptr);
    EXPECT_TRUE(f.backBuffer.empty());
    EXPECT_FALSE(f.windowRegion.has_value());
    EXPECT_EQ(GetCapture(), WindowId{});
    // After the teardown every message goes straight to the previous procedure.
    EXPECT_EQ(host.window.WindowProc(WM_NCHITTEST, 0, 0), 0);
    EXPECT_EQ(host.window.WindowProc(WM_PAINT, 0, 0), 0);
}

TEST(Lifecycle, ReattachAfterDestruction) {
    AttachedWindow host;
    DestroyWindow(host.hwnd);
    host.hwnd = CreateDirectUiWindow({.width = 300, .height = 200});
    // The window was torn down, so attaching to a fresh window succeeds once; attaching the same
    // window again is refused. The destroyed flag resets and FromHwnd maps the new window back to
    // this object.
    EXPECT_TRUE(host.window.Attach(host.hwnd));
    EXPECT_FALSE(host.window.Attach(host.hwnd));
    EXPECT_EQ(host.window.Fields().destroyed, 0);
    EXPECT_EQ(UiWindow::FromHwnd(host.hwnd), &host.window);
}

}  // namespace
}  // namespace orvane
