// The public properties of a toolkit window: placement, title, state, stacking, icon, opacity,
// redraw switches, margins and caption settings, size limits, hot keys, the tray icon,
// showing and closing with the runtime's animation, and the window's event binders.
#include "platform/gfx/Blend.h"
#include "platform/text/Encoding.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Paint.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

// Missing coordinates are filled from the current window rectangle, and the window moves only when
// at least one is given, so a call with no values just reads. The result is the computed
// rectangle, not one read back after the move. Example: with the window at 10,20 sized 300x200,
// Move(100) moves it to 100,20 at 300x200 and returns that.
gfx::Rect UiWindow::Move(std::optional<int> x, std::optional<int> y, std::optional<int> width,
                         std::optional<int> height) {
    const winsys::Rect r = GetWindowRect(f_.hwnd);
    const gfx::Rect next{x.value_or(r.left), y.value_or(r.top), width.value_or(r.Width()),
                         height.value_or(r.Height())};
    if (x || y || width || height) MoveWindow(f_.hwnd, next.x, next.y, next.width, next.height, true);
    return next;
}

// Each placement accessor passes its one value through Move with the others empty, so an empty
// argument reads without moving and a value changes only that coordinate.
int UiWindow::Left(std::optional<int> value) {
    return Move(value).x;
}
int UiWindow::Top(std::optional<int> value) {
    return Move(std::nullopt, value).y;
}
int UiWindow::Width(std::optional<int> value) {
    return Move(std::nullopt, std::nullopt, value).width;
}
int UiWindow::Height(std::optional<int> value) {
    return Move(std::nullopt, std::nullopt, std::nullopt, value).height;
}

std::string UiWindow::Title(std::optional<std::string_view> text) {
    if (text) SetWindowText(f_.hwnd, *text);
    return GetWindowText(f_.hwnd);
}

// The wide text goes to UTF-8, through Title, and the result comes back as UTF-16; an empty
// argument only reads.
std::u16string UiWindow::TitleW(std::optional<std::u16string_view> text) {
    const std::optional<std::string> title = text ? std::optional(text::Utf16ToUtf8(*text)) : std::nullopt;
    return text::Utf8ToUtf16(Title(title));
}

// Reading gives 1 for minimised, 2 for maximised and 0 otherwise. Setting 0, 1 and 2 uses the
// matching show command, 3 centres the window, and any other value hides it. Each result is 1 when
// the call reports true and 0 otherwise.
int UiWindow::WindowState(std::optional<int> state) {
    if (!state) return IsIconic(f_.hwnd) ? 1 : IsZoomed(f_.hwnd) ? 2 : 0;
    switch (*state) {
        case 0:
            return ShowWindow(f_.hwnd, SW_SHOWNORMAL) ? 1 : 0;
        case 1:
            return ShowWindow(f_.hwnd, SW_MINIMIZE) ? 1 : 0;
        case 2:
            return ShowWindow(f_.hwnd, SW_SHOWMAXIMIZED) ? 1 : 0;
        case 3: {
            // Centred by the recorded size, which a window being resized may not show yet.
            const Size screen = GetScreenSize();
            // Example: on a 1920x1080 screen with a recorded size of 800x600, the window goes to
            // 560,240 and is brought to the top.
            return SetWindowPos(f_.hwnd, ZPlace::Top, (screen.width - f_.size.width) / 2,
                                (screen.height - f_.size.height) / 2, 0, 0,
                                SWP_NOSIZE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER)
                       ? 1
                       : 0;
        }
        default:
            return ShowWindow(f_.hwnd, SW_HIDE) ? 1 : 0;
    }
}

// An absent position counts as 1, which puts the window at the top. 2 sends it to the bottom, 3
// makes it topmost and 4 clears topmost; any other value also gives the top. The window's size and
// position stay as they are.
bool UiWindow::ZOrder(std::optional<int> position) {
    ZPlace place = ZPlace::Top;
    switch (position.value_or(1)) {
        case 2:
            place = ZPlace::Bottom;
            break;
        case 3:
            place = ZPlace::Topmost;
            break;
        case 4:
            place = ZPlace::NoTopmost;
            break;
        default:
            break;
    }
    return SetWindowPos(f_.hwnd, place, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE);
}

bool UiWindow::Topmost(bool on) {
    return SetWindowPos(f_.hwnd, on ? ZPlace::Topmost : ZPlace::NoTopmost, 0, 0, 0, 0,
                        SWP_NOSIZE | SWP_NOMOVE);
}

// Given an icon, the set message is sent for the big or small slot, and the message's answer
// becomes the returned IconId. Without one, the current icon of that slot is read.
IconId UiWindow::Icon(std::optional<IconId> icon, bool big) {
    if (icon) {
        return IconId::FromParam(
            winsys::SendMessage(f_.hwnd, WM_SETICON, big ? ICON_BIG : ICON_SMALL, icon->ToParam()));
    }
    return GetWindowIconHandle(f_.hwnd, big);
}

// An alpha of -1 means the window is not layered. An absent value or the current one returns at
// once without touching the window. Leaving -1 adds the layered style, clears the window region
// and builds it again. Going to -1 removes the style. A change between two other values is only
// stored and redrawn.
std::int32_t UiWindow::Alpha(std::optional<std::int32_t> alpha) {
    if (!alpha || *alpha == f_.alpha) return f_.alpha;
    f_.updatesEnabled = 0;
    const std::uint32_t exStyle = GetWindowExStyle(f_.hwnd);
    if (*alpha == -1) {
        if (exStyle & WS_EX_LAYERED) SetWindowExStyle(f_.hwnd, exStyle & ~WS_EX_LAYERED);
    } else if (f_.alpha == -1) {
        SetWindowExStyle(f_.hwnd, exStyle | WS_EX_LAYERED);
        SetWindowRegion(f_.hwnd, std::nullopt, false);
        SetRegion();
    }
    f_.alpha = *alpha;
    Redraw();
    return f_.alpha;
}

// The handle is taken before SetBackground so that Alive can confirm the window still exists
// before ApplyRegion uses it.
void UiWindow::Redraw() {
    const UiWindowHandle self = handle_;
    SetBackground({}, f_.backgroundColor, 0);
    if (Alive(this, self)) ApplyRegion();
}

std::intptr_t UiWindow::SendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return winsys::SendMessage(f_.hwnd, message, wParam, lParam);
}

bool UiWindow::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    return winsys::PostMessage(f_.hwnd, message, wParam, lParam);
}

// Updates are switched off around LayoutCaption and then set back to their earlier value, so the
// relayout itself does not paint. Only the redraw flag decides whether the window is drawn again.
void UiWindow::SetShadowMargins(int left, int top, int right, int bottom, bool redraw) {
    f_.shadowMargins = {left, top, right, bottom};
    f_.contentRect = {left, top, f_.size.width + right, f_.size.height + bottom};
    SetRegion();
    const std::int32_t updates = f_.updatesEnabled;
    f_.updatesEnabled = 0;
    LayoutCaption();
    f_.updatesEnabled = updates;
    if (redraw) Redraw();
}

void UiWindow::SetCaptionButtonOffset(int top, int right, bool relayout) {
    // The pair stores right first and top second.
    f_.captionButtonOffset = {right, top};
    if (!relayout) return;
    const std::int32_t updates = f_.updatesEnabled;
    f_.updatesEnabled = 0;
    LayoutCaption();
    f_.updatesEnabled = updates;
}

bool UiWindow::BorderEnabled(std::optional<bool> on) {
    // A given value is stored as 1 or 0, and each call returns the setting now in force.
    if (on) f_.borderEnabled = *on ? 1 : 0;
    return f_.borderEnabled != 0;
}

void UiWindow::SetBackgroundOffset(int x, int y) {
    f_.backgroundOffsetX = x;
    f_.backgroundOffsetY = y;
}

void UiWindow::SetBackgroundPainter(BackgroundPainter painter) {
    f_.backgroundPainter = std::move(painter);
}

bool UiWindow::CloseOnEsc(std::optional<bool> on) {
    if (on) f_.closeOnEsc = *on ? 1 : 0;
    return f_.closeOnEsc != 0;
}

bool UiWindow::Draggable(std::optional<bool> on) {
    if (on) f_.draggable = *on ? 1 : 0;
    return f_.draggable != 0;
}

// The style is read with the visible, minimised and maximised bits removed. With no argument, it
// reports whether the thick frame is present. The style is written only when the frame bit differs
// from the request, but f_.sizable always records the request.
bool UiWindow::Sizable(std::optional<bool> on) {
    const std::uint32_t style = GetWindowStyle(f_.hwnd) & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    if (!on) return (style & WS_THICKFRAME) != 0;
    if (*on && !(style & WS_THICKFRAME)) SetWindowStyle(f_.hwnd, style | WS_THICKFRAME);
    if (!*on && (style & WS_THICKFRAME)) SetWindowStyle(f_.hwnd, style & ~WS_THICKFRAME);
    f_.sizable = *on ? 1 : 0;
    return *on;
}

// Both limits are stored as given, with no check of their order or sign.
void UiWindow::SetTrackSize(int maxWidth, int maxHeight, int minWidth, int minHeight) {
    f_.maxTrackSize = {maxWidth, maxHeight};
    f_.minTrackSize = {minWidth, minHeight};
}

// The next id is one past the last issued id, and the counter moves only when registration
// succeeds. Example: after ids 1 and 2, the next attempt uses 3; if that is refused, the call
// returns 0 and the following attempt tries 3 again.
int UiWindow::AddHotKey(std::uint32_t modifiers, int virtualKey) {
    if (!RegisterHotKey(f_.hwnd, f_.lastHotKeyId + 1, modifiers, virtualKey)) return 0;
    return ++f_.lastHotKeyId;
}

bool UiWindow::RemoveHotKey(int id) {
    return UnregisterHotKey(f_.hwnd, id);
}

// The record starts from the stored one or, the first time, from the window's small icon and an
// empty tip, and the given fields overwrite it. It is saved only after the system call succeeds,
// so a failure leaves the earlier icon and tip recorded.
bool UiWindow::SetTrayIcon(std::optional<IconId> icon, std::optional<std::string> tip) {
    TrayIconRecord record = f_.trayIcon.value_or(TrayIconRecord{GetWindowIconHandle(f_.hwnd, false), {}});
    if (icon) record.icon = *icon;
    if (tip) {
        // At most 63 characters, as the notification area shows them.
        const std::u16string wide = text::Utf8ToUtf16(*tip);
        // The limit counts UTF-16 units: a 70-unit tip keeps its first 63.
        record.tip = text::Utf16ToUtf8(std::u16string_view(wide).substr(0, 63));
    }
    if (!winsys::SetTrayIcon(f_.hwnd, UIM_TRAY_NOTIFY, record.icon, record.tip)) return false;
    f_.trayIcon = std::move(record);
    return true;
}

bool UiWindow::SetTrayIconW(std::optional<IconId> icon, std::optional<std::u16string_view> tip) {
    return SetTrayIcon(icon, tip ? std::optional(text::Utf16ToUtf8(*tip)) : std::nullopt);
}

void UiWindow::RemoveTrayIcon() {
    // Nothing is sent when no tray icon was recorded.
    if (!f_.trayIcon) return;
    winsys::RemoveTrayIcon(f_.hwnd);
    f_.trayIcon.reset();
}

// With updates off, the background and the controls are composed into the back buffer before the
// window shows. A nonzero effect hands the showing to the runtime's animation. Otherwise the start
// and end messages frame a plain show. Every Alive check follows a call that can run handlers.
std::intptr_t UiWindow::Show(const WindowAnimation& a) {
    f_.updatesEnabled = 0;
    const UiWindowHandle self = handle_;
    f_.background.DrawTo(f_.backBuffer);
    LayoutCaption();
    if (!Alive(this, self)) return 0;
    const Edges& m = f_.shadowMargins;
    // The paint origin is shifted back by the shadow margins, so controls land inside the shadow
    // frame of the back buffer.
    PaintControls({-m.left, -m.top, f_.backBuffer.width(), f_.backBuffer.height()}, m.left, m.top,
                  f_.firstControl, false);
    if (a.effect != 0) {
        // The frame just composed waits for the window to show.
        f_.presentPending = 1;
        // This slot order differs from the one SetCloseAnimation stores, which leads with the
        // effect and has no flag, so a change to WindowAnimation must be matched in both places.
        const OrvWord values[8] = {a.value2, a.value3, a.value4, a.routine,
                                   a.value1, a.flag,   a.value5, a.value6};
        const std::intptr_t answer = DllAnimateWindow(self.ToParam(), 0, a.effect, values);
        if (!Alive(this, self)) return answer;
        // However the animation ended, the window is shown and composes from now on.
        if (!IsWindowVisible(f_.hwnd)) ShowWindow(f_.hwnd, SW_SHOWNORMAL);
        f_.updatesEnabled = 1;
        PresentHeldFrame();
        return answer;
    }
    winsys::SendMessage(f_.hwnd, UIM_ANIMATION_START, 0, 0);
    if (!Alive(this, self)) return 0;
    ApplyRegion();
    ShowWindow(f_.hwnd, SW_SHOWNORMAL);
    // The frame composed while hidden goes out as the window maps: the cursor is set below with a
    // question to the display, which waits until the server has mapped the window, and nothing
    // on the way there changes a pixel.
    PresentHeldFrame();
    // The animation's end sets the cursor for the control under the pointer. Asking the display
    // where the pointer is takes a round trip: it is asked here only when a hook took that message.
    const std::uint32_t cursorUpdates = cursorUpdates_;
    const std::intptr_t answer = winsys::SendMessage(f_.hwnd, UIM_ANIMATION_END, 0, 0);
    if (!Alive(this, self)) return answer;
    if (cursorUpdates_ == cursorUpdates) UpdateCursor();
    f_.updatesEnabled = 1;
    PresentHeldFrame();
    return answer;
}

void UiWindow::SetCloseAnimation(const WindowAnimation& a) {
    f_.closeAnimation = std::array<std::intptr_t, 8>{a.effect,  a.value2, a.value3, a.value4,
                                                     a.routine, a.value1, a.value5, a.value6};
}

// Each binder registers its handler under one message. All of them wrap the handler with Adapt,
// except OnHotKey, which takes an EventHandler as it is.
void UiWindow::OnClose(ElementHandler handler) {
    BindEvent(WM_CLOSE, Adapt(std::move(handler)));
}
void UiWindow::OnTrayIcon(ParamHandler handler) {
    BindEvent(UIM_TRAY_NOTIFY, Adapt(std::move(handler)));
}
void UiWindow::OnMove(MouseHandler handler) {
    BindEvent(WM_MOVE, Adapt(std::move(handler)));
}
void UiWindow::OnFirstActivate(ElementHandler handler) {
    BindEvent(UIM_FIRST_ACTIVATE, Adapt(std::move(handler)));
}
void UiWindow::OnActivate(ElementHandler handler) {
    BindEvent(WM_ACTIVATE, Adapt(std::move(handler)));
}
void UiWindow::OnDeactivate(ElementHandler handler) {
    BindEvent(UIM_DEACTIVATE, Adapt(std::move(handler)));
}
void UiWindow::OnHotKey(EventHandler handler) {
    BindEvent(WM_HOTKEY, std::move(handler));
}
// A new hook replaces the stored one.
void UiWindow::SetMessageHook(WindowMessageHook hook) {
    f_.messageHook = std::move(hook);
}

}  // namespace orvane
