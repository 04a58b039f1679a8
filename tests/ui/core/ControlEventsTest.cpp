// Event binding and the generic processing of control messages.
#include <gtest/gtest.h>

#include "ControlTestSupport.h"
#include "platform/winsys/Input.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::HostWindow;
using testing::RecordingControl;

TEST(ControlEvents, ProcessingOrderPerMessage) {
    // What a bound handler answers, and whether the class then sees the message.
    struct Case {
        std::uint32_t message;
        std::intptr_t handlerAnswer;
        std::intptr_t result;
        bool classCalled;
    };
    const Case cases[] = {
        {UIM_CLICK, 0, 7, true},        {UIM_CLICK, 1, 1, false},      {UIM_CLICK, -5, 1, false},
        {WM_MOUSEMOVE, 3, 1, false},    {WM_RBUTTONUP, 0, 7, true},    {WM_LBUTTONDOWN, 2, 1, false},
        {WM_LBUTTONUP, 0, 7, true},     {WM_KEYDOWN, 1, 1, false},     {WM_KEYUP, 0, 7, true},
        {WM_CHAR, 1, 1, false},         {WM_CHAR, 2, 7, true},         {WM_CHAR, 0, 7, true},
        {WM_LBUTTONDBLCLK, 0, 7, true}, {UIM_MOUSE_ENTER, 1, 7, true}, {UIM_MOUSE_LEAVE, 1, 7, true},
    };
    HostWindow host;
    for (const Case& k : cases) {
        RecordingControl c;
        c.Create(host.hwnd, 0, 0, 50, 50);
        std::vector<std::string> order;
        c.hook = [&](const ControlMessage& m) -> std::intptr_t {
            if (m.id == k.message) order.push_back("hook");
            return 0;
        };
        c.handler = [&](const ControlMessage& m) -> std::intptr_t {
            if (m.id != k.message) return 0;
            order.push_back("class");
            return 7;
        };
        std::vector<std::intptr_t> args;
        c.BindEvent(k.message, [&](EventArgs a) -> std::intptr_t {
            order.push_back("handler");
            args.assign(a.begin(), a.end());
            return k.handlerAnswer;
        });
        const std::intptr_t result = c.ProcessMessage(k.message, 65, PackWords(-3, 4));
        EXPECT_EQ(result, k.result) << k.message << " answer " << k.handlerAnswer;
        const std::vector<std::string> expected = k.classCalled
                                                      ? std::vector<std::string>{"hook", "handler", "class"}
                                                      : std::vector<std::string>{"hook", "handler"};
        EXPECT_EQ(order, expected) << k.message;
        ASSERT_FALSE(args.empty());
        EXPECT_EQ(args[0], c.GetHandle().ToParam());
        if (k.message == UIM_CLICK) {
            ASSERT_EQ(args.size(), 4u);
            EXPECT_EQ(args[1], -3);
            EXPECT_EQ(args[2], 4);
        }
    }
}

TEST(ControlEvents, PreHookConsumesBeforeAnything) {
    HostWindow host;
    RecordingControl c;
    c.Create(host.hwnd, 0, 0, 50, 50);
    int handled = 0;
    c.OnClick([&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return ++handled, 0; });
    c.hook = [](const ControlMessage& m) -> std::intptr_t { return m.id == UIM_CLICK ? 9 : 0; };
    EXPECT_EQ(c.ProcessMessage(UIM_CLICK), 1);
    EXPECT_EQ(handled, 0);
    EXPECT_EQ(c.Count(UIM_CLICK), 0);
}

TEST(ControlEvents, StateBitsAndGates) {
    HostWindow host;
    RecordingControl c, empty, child;
    c.Create(host.hwnd, 0, 0, 50, 50, {.focusable = false});
    empty.Create(host.hwnd, 0, 0, 0, 10);
    child.Create(c, 1, 1, 5, 5);

    c.ProcessMessage(UIM_MOUSE_ENTER);
    EXPECT_TRUE(c.Fields().state & kStateHover);
    c.ProcessMessage(WM_LBUTTONDOWN);
    EXPECT_TRUE(c.Fields().state & kStatePressed);
    c.ProcessMessage(WM_LBUTTONUP);
    c.ProcessMessage(UIM_MOUSE_LEAVE);
    EXPECT_EQ(c.Fields().state & (kStateHover | kStatePressed), 0u);

    // Paint of a zero-sized control never reaches the class.
    const int paints = empty.Count(WM_PAINT);
    EXPECT_EQ(empty.ProcessMessage(WM_PAINT), 0);
    EXPECT_EQ(empty.Count(WM_PAINT), paints);
    // Focus to a control that cannot take it changes nothing.
    EXPECT_EQ(c.ProcessMessage(WM_SETFOCUS), 0);
    EXPECT_EQ(host.window.Fields().focusedControl, nullptr);
    EXPECT_EQ(c.Count(WM_SETFOCUS), 0);
    // A parent move by nothing reaches the class but not the children.
    c.ProcessMessage(UIM_PARENT_MOVED, 0, 0);
    EXPECT_EQ(c.Count(UIM_PARENT_MOVED), 1);
    EXPECT_EQ(child.Count(UIM_PARENT_MOVED), 0);
    c.ProcessMessage(UIM_PARENT_MOVED, 3, 4);
    EXPECT_EQ(child.Count(UIM_PARENT_MOVED), 1);
    EXPECT_EQ(child.Fields().absLeft, 1 + 3);
    EXPECT_EQ(child.Fields().absTop, 1 + 4);
    // The class's answer to a disabled change decides who draws the disabled look.
    c.handler = [](const ControlMessage& m) -> std::intptr_t { return m.id == UIM_DISABLED_CHANGED ? 1 : 0; };
    c.Disabled(true);
    EXPECT_EQ(c.Fields().ownDisabledLook, 1);
}

TEST(ControlEvents, BindingAgainReplacesAndUnboundAnswersZero) {
    HostWindow host;
    RecordingControl c, never;
    c.Create(host.hwnd, 0, 0, 50, 50);
    std::string log;
    c.OnClick([&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return log += "first", 0; });
    c.OnClick([&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return log += "second", 0; });
    c.ProcessMessage(UIM_CLICK);
    EXPECT_EQ(log, "second");
    EXPECT_EQ(c.DispatchEvent(UIM_MOUSE_ENTER), 0);
    // Before creation there is no table to bind in.
    EXPECT_FALSE(never.BindEvent(UIM_CLICK, [](EventArgs) -> std::intptr_t { return 1; }));
}

TEST(ControlEvents, ModifiersAreReadAtDispatch) {
    auto& headless = testing::StartHeadlessToolkit();
    HostWindow host;
    RecordingControl c;
    c.Create(host.hwnd, 0, 0, 50, 50);
    std::uint32_t seen = 99;
    c.OnClick([&](std::intptr_t, int, int, std::uint32_t modifiers) -> std::intptr_t {
        return seen = modifiers, 0;
    });
    headless.MovePointer(host.hwnd, {20, 20}, {.control = true, .alt = true});
    c.ProcessMessage(UIM_CLICK);
    EXPECT_EQ(seen, kModifierCtrl | kModifierAlt);
    headless.MovePointer(host.hwnd, {20, 20});
    c.ProcessMessage(UIM_CLICK);
    EXPECT_EQ(seen, 0u);
}

// A control destroyed, or even deleted, inside its own handler; a binding replaced while its
// handler runs. Nothing may touch freed memory (the sanitizer build proves it).
TEST(ControlEvents, HandlersMayDestroyTheirControlOrReplaceTheirBinding) {
    HostWindow host;
    RecordingControl destroyed;
    destroyed.Create(host.hwnd, 0, 0, 50, 50);
    destroyed.OnClick([&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
        destroyed.Destroy();
        return 0;
    });
    EXPECT_EQ(destroyed.ProcessMessage(UIM_CLICK), 1);
    EXPECT_FALSE(destroyed.IsCreated());
    EXPECT_EQ(destroyed.Count(UIM_CLICK), 0);
    EXPECT_EQ(destroyed.Count(WM_DESTROY), 1);
    // The second destruction answers 0 and touches nothing.
    EXPECT_EQ(destroyed.ProcessMessage(WM_DESTROY), 0);
    EXPECT_EQ(destroyed.Count(WM_DESTROY), 1);

    auto* deleted = new RecordingControl;
    deleted->Create(host.hwnd, 0, 0, 50, 50);
    const ControlHandle deletedHandle = deleted->GetHandle();
    deleted->OnClick([&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
        delete deleted;
        return 0;
    });
    EXPECT_EQ(SendToControl(deletedHandle, UIM_CLICK), 1);
    EXPECT_EQ(UiControl::FromHandle(deletedHandle), nullptr);

    RecordingControl rebound;
    rebound.Create(host.hwnd, 0, 0, 50, 50);
    std::string log;
    const std::string words = "a text that lives in the first handler's closure";
    rebound.OnClick([&, words](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t {
        rebound.OnClick(
            [&](std::intptr_t, int, int, std::uint32_t) -> std::intptr_t { return log += "|new", 0; });
        log += words;  // the closure is still alive here
        return 0;
    });
    rebound.ProcessMessage(UIM_CLICK);
    rebound.ProcessMessage(UIM_CLICK);
    EXPECT_EQ(log, words + "|new");
}

TEST(ControlEvents, FocusMovesAndHidingForgetsTheControl) {
    HostWindow host;
    RecordingControl panel, a, b;
    panel.Create(host.hwnd, 0, 0, 100, 100, {.focusable = false});
    a.Create(panel, 0, 0, 10, 10);
    b.Create(host.hwnd, 0, 0, 10, 10);
    const UiWindowRecord& w = host.window.Fields();
    int focusEvents = 0;
    a.OnSetFocus([&](std::intptr_t) -> std::intptr_t { return ++focusEvents, 0; });
    a.SetFocus();
    EXPECT_EQ(w.focusedControl, &a);
    EXPECT_TRUE(a.IsFocused());
    EXPECT_EQ(a.ProcessMessage(WM_SETFOCUS), 1);  // already focused: nothing happens
    EXPECT_EQ(focusEvents, 1);
    // By keyboard onto a tab stop: it becomes the keyboard focus control.
    b.ProcessMessage(WM_SETFOCUS, 1, 0);
    EXPECT_EQ(w.focusedControl, &b);
    EXPECT_EQ(w.keyboardFocusControl, &b);
    EXPECT_FALSE(a.IsFocused());
    EXPECT_EQ(a.Count(WM_KILLFOCUS), 1);
    // Focusable(false) on the focused control takes the focus away.
    b.Focusable(false);
    EXPECT_EQ(w.focusedControl, nullptr);
    EXPECT_EQ(w.keyboardFocusControl, nullptr);
    // Hiding a container takes the focus from the control inside it and the hover from itself.
    a.SetFocus();
    host.window.Record().hotControl = &panel;
    panel.Visible(false);
    EXPECT_EQ(w.focusedControl, nullptr);
    EXPECT_EQ(w.hotControl, nullptr);
    EXPECT_EQ(panel.Count(UIM_MOUSE_LEAVE), 1);
    EXPECT_EQ(a.Count(WM_KILLFOCUS), 2);
    // Visible(false) on a hidden control sends nothing.
    panel.Visible(false);
    EXPECT_EQ(panel.Count(UIM_HIDE), 1);
    // The program's focus goes only to a control whose whole chain is shown and enabled.
    const int classFocus = a.Count(WM_SETFOCUS);
    a.SetFocus();
    panel.Visible(true);
    panel.Disabled(true);
    a.SetFocus();
    EXPECT_EQ(w.focusedControl, nullptr);
    EXPECT_EQ(a.Count(WM_SETFOCUS), classFocus);
    panel.Disabled(false);
    a.SetFocus();
    EXPECT_EQ(w.focusedControl, &a);
}

TEST(ControlEvents, AControlMovedOutOfSightGivesUpTheFocus) {
    HostWindow host;
    RecordingControl panel, field;
    panel.Create(host.hwnd, 0, 100, 400, 200, {.focusable = false});
    field.Create(panel, 20, 40, 50, 30);
    const UiWindowRecord& w = host.window.Fields();
    field.SetFocus();
    // Still partly inside the window (300 high): the focus stays.
    panel.Move(std::nullopt, 240);
    EXPECT_EQ(w.focusedControl, &field);
    // Slid below the window's edge, as the home panel in the welcome view: the field lets go.
    panel.Move(std::nullopt, 270);
    EXPECT_EQ(w.focusedControl, nullptr);
    EXPECT_EQ(field.Count(WM_KILLFOCUS), 1);
    // Back in sight it does not take the focus again by itself.
    panel.Move(std::nullopt, 100);
    EXPECT_EQ(w.focusedControl, nullptr);
}

}  // namespace
}  // namespace orvane
