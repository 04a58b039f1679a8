// Input: pointer routing, double-clicks, capture, leave tracking, activation, focus, keys,
// cursors, caret, hot keys and clipboard.
#include <gtest/gtest.h>

#include "WinsysTestSupport.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"

namespace orvane::winsys {
namespace {

using namespace testing;

// Params for a 100x80 window of the test class at screen point (x, y); the class asks for
// double-clicks only when doubleClicks is set.
CreateWindowParams At(int x, int y, bool doubleClicks = false) {
    CreateWindowParams params;
    params.className = TestClass(doubleClicks);
    params.x = x;
    params.y = y;
    params.width = 100;
    params.height = 80;
    return params;
}

// A test window shown without activation, with the show's messages drained and its log cleared, so
// each test sees only the messages it causes.
struct Shown : TestWindow {
    explicit Shown(CreateWindowParams params, Hook hook = {}) : TestWindow(params, std::move(hook)) {
        ShowWindow(id(), SW_SHOWNA);
        DrainQueue();
        Clear();
    }
};

TEST(WinsysInput, ClickArrivesInClientCoordinates) {
    Shown window(At(300, 200));
    // (310, 225) is a screen point; minus the window origin (300, 200) it becomes client point
    // (10, 25).
    Headless().Click(window.id(), {310, 225});
    DrainQueue();
    const auto down = window.Of(WM_LBUTTONDOWN);
    const auto up = window.Of(WM_LBUTTONUP);
    ASSERT_EQ(down.size(), 1u);
    ASSERT_EQ(up.size(), 1u);
    EXPECT_EQ(UnpackPoint(down[0].lParam), (Point{10, 25}));
    EXPECT_EQ(down[0].wParam & MK_LBUTTON, MK_LBUTTON);
    // At the release the button is already up, so its flag is clear.
    EXPECT_EQ(up[0].wParam & MK_LBUTTON, 0u);
    EXPECT_EQ(GetActiveWindow(), window.id());  // the press activated it
}

TEST(WinsysInput, DoubleClicksNeedTheClassStyleTimeAndPlace) {
    struct Case {
        const char* name;
        bool classWants;
        std::uint32_t gap;
        Point second;
        int expectedDoubleClicks;
    };
    // Each case clicks at (10, 10) and then at `second`; a double-click takes the place of the
    // second press, so downs plus double-clicks total two. A 501 ms gap is past the time allowed,
    // and 3 pixels in x is past the distance allowed while 2 in each axis is within it.
    const Case cases[] = {
        {"quick and close", true, 100, {12, 12}, 1},
        {"class without double-clicks", false, 100, {12, 12}, 0},
        {"too slow", true, 501, {10, 10}, 0},
        {"too far", true, 100, {13, 10}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Shown window(At(0, 0, c.classWants));
        // SetTime fixes the headless clock, so the gap between the two clicks is exact.
        Headless().SetTime(10000);
        Headless().Click(window.id(), {10, 10});
        Headless().SetTime(10000 + c.gap);
        Headless().Click(window.id(), c.second);
        DrainQueue();
        EXPECT_EQ(static_cast<int>(window.Of(WM_LBUTTONDBLCLK).size()), c.expectedDoubleClicks);
        EXPECT_EQ(window.Of(WM_LBUTTONDOWN).size(), 2u - c.expectedDoubleClicks);
    }
    // A third quick press starts a new pair.
    Shown window(At(0, 0, true));
    // With no SetTime, the three clicks share one time; only mouse messages are compared, since
    // the log holds others too.
    for (int i = 0; i < 3; ++i) Headless().Click(window.id(), {10, 10});
    DrainQueue();
    std::vector<std::uint32_t> buttons;
    for (std::uint32_t m : window.messages())
        if (IsMouseMessage(m)) buttons.push_back(m);
    EXPECT_EQ(buttons, (std::vector<std::uint32_t>{WM_LBUTTONDOWN, WM_LBUTTONUP, WM_LBUTTONDBLCLK,
                                                   WM_LBUTTONUP, WM_LBUTTONDOWN, WM_LBUTTONUP}));
}

TEST(WinsysInput, CaptureTakesEveryMouseMessage) {
    Shown left(At(0, 0)), right(At(200, 0));
    SetCapture(left.id());
    Headless().MovePointer(right.id(), {250, 40});
    Headless().Click(right.id(), {250, 40});
    DrainQueue();
    EXPECT_TRUE(right.received().empty());
    ASSERT_EQ(left.Of(WM_MOUSEMOVE).size(), 1u);
    // Left sits at the origin, so its client point equals the screen point (250, 40), though that
    // point lies over the right window.
    EXPECT_EQ(UnpackPoint(left.Of(WM_MOUSEMOVE)[0].lParam), (Point{250, 40}));
    EXPECT_EQ(left.Of(WM_LBUTTONUP).size(), 1u);
    SetCapture(right.id());
    // Moving capture tells the old holder, naming the new one in lParam.
    ASSERT_EQ(left.Of(WM_CAPTURECHANGED).size(), 1u);
    EXPECT_EQ(WindowId::FromParam(left.Of(WM_CAPTURECHANGED)[0].lParam), right.id());
    ReleaseCapture();
    EXPECT_FALSE(GetCapture());
}

TEST(WinsysInput, LeaveIsPostedOnceAndHeldBackWhileCaptured) {
    Shown window(At(0, 0)), other(At(200, 0));
    Headless().MovePointer(window.id(), {10, 10});
    // Leave tracking is asked for while the pointer is inside the window.
    EXPECT_TRUE(TrackMouseLeave(window.id()));
    SetCapture(window.id());
    Headless().MovePointer(window.id(), {250, 10});  // outside, but captured
    DrainQueue();
    EXPECT_TRUE(window.Of(WM_MOUSELEAVE).empty());
    ReleaseCapture();
    DrainQueue();
    // Releasing capture with the pointer outside posts the leave that was held back.
    EXPECT_EQ(window.Of(WM_MOUSELEAVE).size(), 1u);
    Headless().MovePointer(other.id(), {260, 10});
    DrainQueue();
    EXPECT_EQ(window.Of(WM_MOUSELEAVE).size(), 1u);  // once per request
    // Asking while the pointer is elsewhere answers at once.
    TrackMouseLeave(window.id());
    DrainQueue();
    EXPECT_EQ(window.Of(WM_MOUSELEAVE).size(), 2u);
}

TEST(WinsysInput, ActivationMessagesNameTheOtherWindow) {
    Shown first(At(0, 0)), second(At(200, 0));
    // First is activated and its log cleared so only the switch's messages are counted.
    SetActiveWindow(first.id());
    first.Clear();
    SetActiveWindow(second.id());
    const auto lost = first.Of(WM_ACTIVATE);
    const auto got = second.Of(WM_ACTIVATE);
    ASSERT_EQ(lost.size(), 1u);
    ASSERT_EQ(got.size(), 1u);
    // The loser gets WA_INACTIVE naming the winner in lParam, and the winner gets WA_ACTIVE naming
    // the loser.
    EXPECT_EQ(lost[0].wParam, static_cast<std::uintptr_t>(WA_INACTIVE));
    EXPECT_EQ(WindowId::FromParam(lost[0].lParam), second.id());
    EXPECT_EQ(got[0].wParam, static_cast<std::uintptr_t>(WA_ACTIVE));
    EXPECT_EQ(WindowId::FromParam(got[0].lParam), first.id());
    // The default handling of the activation moved the focus.
    EXPECT_EQ(GetFocus(), second.id());
    ASSERT_EQ(first.Of(WM_KILLFOCUS).size(), 1u);
    // WM_KILLFOCUS names the window gaining focus in wParam, so it is cast to a signed param
    // before unpacking.
    EXPECT_EQ(WindowId::FromParam(static_cast<std::intptr_t>(first.Of(WM_KILLFOCUS)[0].wParam)), second.id());

    // A press outside a popup holding the pointer deactivates it towards nothing.
    second.Clear();
    events::PressedOutside(second.id());
    ASSERT_EQ(second.Of(WM_ACTIVATE).size(), 1u);
    // An lParam of 0 is the empty WindowId: no window takes the activation.
    EXPECT_EQ(second.Of(WM_ACTIVATE)[0].lParam, 0);
    EXPECT_FALSE(GetActiveWindow());
    EXPECT_FALSE(GetFocus());
}

TEST(WinsysInput, DestroyingTheActiveOwnedWindowActivatesItsOwner) {
    Shown owner(At(0, 0));
    // The lambda, run at once, builds params with the owner set, since At takes no owner.
    auto popup = std::make_unique<Shown>([&] {
        CreateWindowParams p = At(10, 10);
        p.owner = owner.id();
        return p;
    }());
    SetActiveWindow(popup->id());
    owner.Clear();
    DestroyWindow(popup->id());
    EXPECT_EQ(GetActiveWindow(), owner.id());
    ASSERT_EQ(owner.Of(WM_ACTIVATE).size(), 1u);
}

TEST(WinsysInput, KeysTranslateToCharactersAndAltToSystemCharacters) {
    Shown window(At(0, 0));
    SetFocus(window.id());
    window.Clear();
    Headless().Type(window.id(), 'A', u"a");
    // With the third modifier flag set, the key arrives as WM_SYSKEYDOWN, WM_SYSCHAR and
    // WM_SYSKEYUP.
    Headless().Type(window.id(), 'C', u"c", {false, false, true});
    // Text from an input method arrives as one WM_KEYDOWN of VK_PROCESSKEY followed by one WM_CHAR
    // per character.
    events::Text(window.id(), u"中文", 0);
    Message m;
    // Each message is translated before dispatch so key-downs yield their character messages.
    while (PeekMessage(m, true)) {
        TranslateMessage(m);
        DispatchMessage(m);
    }
    EXPECT_EQ(window.messages(),
              (std::vector<std::uint32_t>{WM_KEYDOWN, WM_CHAR, WM_KEYUP, WM_SYSKEYDOWN, WM_SYSCHAR,
                                          WM_SYSKEYUP, WM_KEYDOWN, WM_CHAR, WM_CHAR}));
    const auto chars = window.Of(WM_CHAR);
    EXPECT_EQ(chars[0].wParam, static_cast<std::uintptr_t>(u'a'));
    EXPECT_EQ(chars[1].wParam, static_cast<std::uintptr_t>(u'中'));
    EXPECT_EQ(chars[2].wParam, static_cast<std::uintptr_t>(u'文'));
    EXPECT_EQ(window.Of(WM_KEYDOWN)[1].wParam, static_cast<std::uintptr_t>(VK_PROCESSKEY));
    // Bit 31 of a key-up's lParam marks the key as released.
    EXPECT_EQ(window.Of(WM_KEYUP)[0].lParam & (std::intptr_t{1} << 31), std::intptr_t{1} << 31);
}

TEST(WinsysInput, ModifierStateFollowsTheEvents) {
    Shown window(At(0, 0));
    Headless().MovePointer(window.id(), {5, 5}, {true, true, false});
    // The modifier state is updated by the event itself, before anything is drained.
    EXPECT_EQ(GetModifierKeys(), 3u);
    EXPECT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    Headless().Press(window.id(), {5, 5}, events::Button::Left, {false, true, true});
    EXPECT_EQ(GetModifierKeys(), 5u);
    EXPECT_TRUE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    Headless().Release(window.id(), {5, 5});
    EXPECT_EQ(GetModifierKeys(), 0u);
    // Release passes no modifiers, so they are cleared along with the button.
    EXPECT_FALSE(GetAsyncKeyState(VK_LBUTTON) & 0x8000);
    DrainQueue();
    // The move's wParam carries the modifiers held at that event, not the later state.
    EXPECT_EQ(window.Of(WM_MOUSEMOVE)[0].wParam, MK_SHIFT | MK_CONTROL);
}

TEST(WinsysInput, DisabledWindowsGetNoInput) {
    Shown window(At(0, 0));
    EXPECT_FALSE(EnableWindow(window.id(), false));
    EXPECT_FALSE(IsWindowEnabled(window.id()));
    Headless().Click(window.id(), {5, 5});
    Headless().Type(window.id(), 'A', u"a");
    // Input aimed at a disabled window is not queued, so nothing is pending.
    EXPECT_FALSE(GetInputState());
    DrainQueue();
    EXPECT_TRUE(window.Of(WM_LBUTTONDOWN).empty());
    EnableWindow(window.id(), true);
    Headless().Click(window.id(), {5, 5});
    EXPECT_TRUE(GetInputState());
    DrainQueue();
    EXPECT_EQ(window.Of(WM_LBUTTONDOWN).size(), 1u);
}

TEST(WinsysInput, CursorGoesToTheWindowUnderThePointer) {
    Shown window(At(0, 0));
    Headless().MovePointer(window.id(), {5, 5});
    const CursorId hand = LoadSystemCursor(SystemCursor::Hand);
    EXPECT_EQ(LoadSystemCursor(SystemCursor::Hand), hand);
    SetCursor(hand);
    // SetCursor applies to the window under the pointer, as the headless backend records.
    EXPECT_EQ(Headless().Window(window.id())->cursor, hand);
    const CursorId own = CreateCursor({2, 2, {0, 0, 0, 0xFF000000}}, {1, 1});
    ASSERT_TRUE(own);
    SetCursor(own);
    EXPECT_EQ(GetCursor(), own);
    // A cursor still shown cannot be destroyed; once another one replaces it, it can.
    EXPECT_FALSE(DestroyCursor(own));  // still shown
    SetCursor(hand);
    EXPECT_TRUE(DestroyCursor(own));
    EXPECT_FALSE(DestroyCursor(hand));  // system cursors stay
    // The position is the one from the earlier MovePointer.
    EXPECT_EQ(GetCursorPos(), (Point{5, 5}));
}

TEST(WinsysInput, CaretPlacesTheInputMethodWhichAWindowCanSwitchOff) {
    Shown window(At(0, 0));
    // Without a caret, there is nothing to position.
    EXPECT_FALSE(SetCaretPos({1, 1}));
    EXPECT_TRUE(CreateCaret(window.id(), {1, 12}));
    EXPECT_TRUE(SetCaretPos({30, 8}));
    // The caret's position plus the 1x12 size given to CreateCaret becomes the input-method spot.
    EXPECT_EQ(Headless().Window(window.id())->inputSpot, Rect::FromXywh(30, 8, 1, 12));
    EXPECT_EQ(GetCaretPos(), (Point{30, 8}));
    EXPECT_TRUE(DestroyCaret());
    EXPECT_FALSE(GetCaretPos());
    SetInputMethodEnabled(window.id(), false);
    EXPECT_FALSE(Headless().Window(window.id())->inputMethodEnabled);
    SetInputMethodEnabled(window.id(), true);
    EXPECT_TRUE(Headless().Window(window.id())->inputMethodEnabled);
}

TEST(WinsysInput, HotKeysTrayAndClipboard) {
    Shown window(At(0, 0));
    EXPECT_TRUE(RegisterHotKey(window.id(), 1, MOD_CONTROL | MOD_ALT, 'K'));
    EXPECT_FALSE(RegisterHotKey(window.id(), 2, MOD_CONTROL | MOD_ALT, 'K'));  // taken
    EXPECT_FALSE(RegisterHotKey(window.id(), 1, MOD_CONTROL, 'J'));            // id in use
    events::HotKeyPressed(MOD_CONTROL | MOD_ALT, 'K');
    DrainQueue();
    ASSERT_EQ(window.Of(WM_HOTKEY).size(), 1u);
    // lParam holds the modifiers in the low word and the key in the high word.
    EXPECT_EQ(window.Of(WM_HOTKEY)[0].lParam,
              static_cast<std::intptr_t>((MOD_CONTROL | MOD_ALT) | ('K' << 16)));
    EXPECT_TRUE(UnregisterHotKey(window.id(), 1));
    EXPECT_FALSE(UnregisterHotKey(window.id(), 1));

    // 20105 is the message the tray icon sends back to the window, with the mouse message from the
    // icon in lParam.
    EXPECT_TRUE(SetTrayIcon(window.id(), 20105, {}, "Orvane"));
    events::TrayClicked(window.id(), WM_LBUTTONUP);
    DrainQueue();
    ASSERT_EQ(window.Of(20105).size(), 1u);
    EXPECT_EQ(window.Of(20105)[0].lParam, static_cast<std::intptr_t>(WM_LBUTTONUP));
    EXPECT_TRUE(RemoveTrayIcon(window.id()));

    EXPECT_TRUE(SetClipboardText("复制"));
    // Clipboard text is UTF-8 both ways.
    EXPECT_EQ(GetClipboardText(), "复制");
}

}  // namespace
}  // namespace orvane::winsys
