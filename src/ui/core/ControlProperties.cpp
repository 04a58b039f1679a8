// The property methods of the control base: focus and tab order, visibility, redraw, geometry,
// anchors, tooltip and tag texts, timers, cursors, opacity, fade settings and fonts.
//
// Each runs on the control's window thread; called from another thread it is carried there by
// a blocking send, so a worker never reads or writes a field itself.
#include "platform/text/Encoding.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/core/Cursors.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/ToolTipWindow.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

// wParam 0 marks the move as not made by keyboard, so the control never becomes the keyboard-focus
// control this way.
void UiControl::SetFocus() {
    SendMessage(WM_SETFOCUS, 0, 0);
}

void UiControl::KillFocus() {
    SendMessage(WM_KILLFOCUS, 0, 0);
}

// Reads the state bit that OnSetFocusMove sets and OnKillFocusCleanup clears.
bool UiControl::IsFocused() const {
    return const_cast<UiControl*>(this)->OnUiThread(false, [&] { return (f_.state & kStateFocused) != 0; });
}

// With no value, or the current value, it only reads. Clearing the flag while focused also takes
// the focus away, so a control that cannot take focus is not left holding it. The requested value
// is returned.
bool UiControl::Focusable(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        const bool current = (f_.state & kStateFocusable) != 0;
        if (!value || *value == current) return current;
        if (*value) {
            f_.state |= kStateFocusable;
        } else {
            f_.state &= ~kStateFocusable;
            if (f_.state & kStateFocused) SendMessage(WM_KILLFOCUS, 0, 0);
        }
        return *value;
    });
}

// OnSetFocusMove consults this flag to decide whether a focus move makes the control the
// keyboard-focus control.
bool UiControl::TabStop(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        if (value) f_.tabStop = *value;
        return f_.tabStop != 0;
    });
}

// Each set re-inserts the control into the tab chain, even when the index is unchanged.
std::int32_t UiControl::TabStopIndex(std::optional<std::int32_t> index) {
    return OnUiThread(0, [&] {
        if (index) {
            f_.tabStopIndex = *index;
            InsertIntoTabChain();
        }
        return f_.tabStopIndex;
    });
}

// Consulted when keyboard focus leaves the control, to decide whether its area is repainted.
bool UiControl::DrawTabStop(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        if (value) f_.drawTabStop = *value;
        return f_.drawTabStop != 0;
    });
}

// The change travels as a message, and the requested value is returned rather than a fresh read of
// the hidden bit.
bool UiControl::Visible(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        const bool shown = (f_.state & kStateHidden) == 0;
        if (!value || *value == shown) return shown;
        SendMessage(*value ? WM_SHOWWINDOW : UIM_HIDE, 0, 0);
        return *value;
    });
}

// The state bit changes before UIM_DISABLED_CHANGED is sent, with lParam 1 when the control became
// disabled.
bool UiControl::Disabled(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        const bool disabled = (f_.state & kStateDisabled) != 0;
        if (!value || *value == disabled) return disabled;
        if (*value)
            f_.state |= kStateDisabled;
        else
            f_.state &= ~kStateDisabled;
        SendMessage(UIM_DISABLED_CHANGED, 0, *value ? 1 : 0);
        return *value;
    });
}

// The bool is stored as 0 or 1. The move step and the paint bracket act only on the value 1.
bool UiControl::Composited(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        if (value) f_.composited = *value;
        return f_.composited != 0;
    });
}

// Marks the whole control dirty and paints it. Returns 0 before the control is created.
std::intptr_t UiControl::Redraw() {
    return OnUiThread<std::intptr_t>(0, [&]() -> std::intptr_t {
        if (!IsCreated()) return 0;
        f_.dirtyRect = {0, 0, float(f_.width), float(f_.height)};
        return SendMessage(WM_PAINT, 0, 0);
    });
}

// The coordinates are control-local; the fade step offsets the dirty rectangle by left/top when it
// redraws it in the window.
std::intptr_t UiControl::RedrawRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height) {
    return OnUiThread<std::intptr_t>(0, [&]() -> std::intptr_t {
        if (!IsCreated()) return 0;
        f_.dirtyRect = {float(x), float(y), float(width), float(height)};
        return SendMessage(WM_PAINT, 0, 0);
    });
}

std::intptr_t UiControl::Update() {
    return OnUiThread<std::intptr_t>(0, [&]() -> std::intptr_t {
        if (!IsCreated()) return 0;
        return SendMessage(UIM_UPDATE, 0, 0);
    });
}

// Sides left unspecified keep their current values. A size change takes precedence, so a move that
// also resizes goes as WM_SIZE, and OnMoveOrSize handles both. The rectangle is passed by the
// address of a local, which stays valid only because both paths are synchronous. throughWindow
// picks SendMessage with wParam 1 over a direct ProcessMessage call with wParam 0.
void UiControl::Move(std::optional<std::int32_t> x, std::optional<std::int32_t> y,
                     std::optional<std::int32_t> width, std::optional<std::int32_t> height,
                     bool throughWindow) {
    OnUiThread(false, [&] {
        const gfx::RectF next{float(x.value_or(f_.left)), float(y.value_or(f_.top)),
                              float(width.value_or(f_.width)), float(height.value_or(f_.height))};
        const bool sized = next.width != f_.width || next.height != f_.height;
        const bool moved = next.x != f_.left || next.y != f_.top;
        if (!sized && !moved) return false;
        const std::uint32_t message = sized ? WM_SIZE : WM_MOVE;
        const auto rect = reinterpret_cast<std::intptr_t>(&next);
        if (throughWindow)
            SendMessage(message, 1, rect);
        else
            ProcessMessage(message, 0, rect);
        return true;
    });
}

// The value returned is read after the move, so it is what the move step stored.
std::int32_t UiControl::Left(std::optional<std::int32_t> value) {
    return OnUiThread(0, [&] {
        if (value && *value != f_.left) Move(*value);
        return f_.left;
    });
}

std::int32_t UiControl::Top(std::optional<std::int32_t> value) {
    return OnUiThread(0, [&] {
        if (value && *value != f_.top) Move(std::nullopt, *value);
        return f_.top;
    });
}

std::int32_t UiControl::Width(std::optional<std::int32_t> value) {
    return OnUiThread(0, [&] {
        if (value && *value != f_.width) Move(std::nullopt, std::nullopt, *value);
        return f_.width;
    });
}

std::int32_t UiControl::Height(std::optional<std::int32_t> value) {
    return OnUiThread(0, [&] {
        if (value && *value != f_.height) Move(std::nullopt, std::nullopt, std::nullopt, *value);
        return f_.height;
    });
}

// Float values are truncated toward zero. Move itself skips a call that changes nothing.
gfx::RectF UiControl::Rect(std::optional<gfx::RectF> value) {
    return OnUiThread(gfx::RectF{}, [&] {
        if (value)
            Move(static_cast<std::int32_t>(value->x), static_cast<std::int32_t>(value->y),
                 static_cast<std::int32_t>(value->width), static_cast<std::int32_t>(value->height));
        return gfx::RectF{float(f_.left), float(f_.top), float(f_.width), float(f_.height)};
    });
}

// Every call replaces all four anchors, and an omitted side counts as false. Margins are recorded
// from the current place, but only for the anchored sides. For example, with content right 720,
// shadow margin 10 and a right edge of 690, the right margin is 720 - 690 - 10 = 20, which
// ApplyAnchors later subtracts back.
void UiControl::SetAnchor(std::optional<bool> left, std::optional<bool> top, std::optional<bool> right,
                          std::optional<bool> bottom) {
    OnUiThread(false, [&] {
        f_.anchors = (left.value_or(false) ? kAnchorLeft : 0) | (top.value_or(false) ? kAnchorTop : 0) |
                     (right.value_or(false) ? kAnchorRight : 0) |
                     (bottom.value_or(false) ? kAnchorBottom : 0);
        Edges reference;
        gfx::Point origin;
        if (f_.parent) {
            // The parent's own frame: the child's place is measured from the parent's origin, so
            // the parent may move without dragging its anchored children across it.
            reference = {0, 0, f_.parent->f_.width, f_.parent->f_.height};
        } else if (const UiWindow* window = Window()) {
            reference = window->Fields().contentRect;
            origin = {window->Fields().shadowMargins.left, window->Fields().shadowMargins.top};
        }
        if (f_.anchors & kAnchorLeft) f_.leftMargin = f_.left;
        if (f_.anchors & kAnchorTop) f_.topMargin = f_.top;
        if (f_.anchors & kAnchorRight) f_.rightMargin = reference.right - f_.right - origin.x;
        if (f_.anchors & kAnchorBottom) f_.bottomMargin = reference.bottom - f_.bottom - origin.y;
        return true;
    });
}

void UiControl::ToolTip(std::string_view text) {
    OnUiThread(false, [&] {
        f_.toolTipText = text;
        return true;
    });
}

// The tooltip window is made on the first non-empty text. Empty text with no tooltip window does
// nothing. Empty text with a tooltip window hides it and clears the tool rectangle. The tool
// rectangle is kept in window coordinates, while the shown one is converted to screen coordinates.
void UiControl::ShowToolTip(std::string_view text, std::string_view title, std::int32_t icon) {
    OnUiThread(false, [&] {
        UiWindow* window = Window();
        if (!window) return false;
        UiWindowRecord& w = window->Record();
        if (!w.toolTipWindow) {
            if (text.empty()) return false;
            w.toolTipWindow = std::make_unique<ToolTipWindow>(w.hwnd);
        }
        if (text.empty()) {
            w.toolInfo.rect = {};
            w.toolTipWindow->Pop();
            return true;
        }
        w.toolInfo.rect = {f_.absLeft, f_.absTop, f_.width, f_.height};
        w.toolInfo.text = text;
        w.toolInfo.title = title;
        w.toolInfo.icon = icon;
        const winsys::Point screen = ClientToScreen(w.hwnd, {f_.absLeft, f_.absTop});
        w.toolTipWindow->Show({screen.x, screen.y, f_.width, f_.height}, text, title);
        return true;
    });
}

void UiControl::ShowToolTipText(std::string_view text) {
    ShowToolTip(text, {});
}

std::string UiControl::TagText(std::optional<std::string_view> text) {
    return OnUiThread(std::string(), [&] {
        if (text) f_.tagText = *text;
        return f_.tagText;
    });
}

// Each control has one timer under TimerId, and any running timer is killed first. An interval of
// 0 only stops the timer. With asMessage the routine is ignored and expiry arrives as WM_TIMER.
// Returns false when the control has no handle or no routine is given.
bool UiControl::SetTimer(std::uint32_t interval, TimerRoutine routine, bool asMessage) {
    return OnUiThread(false, [&] {
        if (!f_.handle) return false;
        KillTimer(f_.hwnd, TimerId());
        if (interval == 0) return true;
        if (asMessage) return SetWin32Timer(f_.hwnd, TimerId(), interval) != 0;
        if (!routine) return false;
        return winsys::SetTimer(f_.hwnd, TimerId(), interval, std::move(routine)) != 0;
    });
}

// After the kill, only a message timer is started, so a routine timer set earlier is replaced.
void UiControl::SetTimerInterval(std::uint32_t interval) {
    OnUiThread(false, [&] {
        if (!IsCreated()) return false;
        KillTimer(f_.hwnd, TimerId());
        if (interval != 0) SetWin32Timer(f_.hwnd, TimerId(), interval);
        return true;
    });
}

// The pressed cursor defaults to the normal one.
void UiControl::SetCursor(winsys::CursorId cursor, std::optional<winsys::CursorId> downCursor) {
    OnUiThread(false, [&] {
        f_.cursor = cursor;
        f_.downCursor = downCursor.value_or(cursor);
        return true;
    });
}

// Cursor ids are loaded on the caller's thread before the call moves to the window thread.
void UiControl::SetCursorById(std::int32_t cursorId, std::optional<std::int32_t> downCursorId) {
    SetCursor(LoadCursorById(cursorId), LoadCursorById(downCursorId.value_or(cursorId)));
}

std::int32_t UiControl::Alpha(std::optional<std::int32_t> alpha) {
    return SetAlpha(alpha);
}

// With no value it only reads. Without redraw the value is only stored. With descendants, an
// explicit stack walks every sibling chain depth first. Only this control is updated, and no
// clamping is done here; the paint bracket clamps alpha to 0..255 when it takes a snapshot.
std::int32_t UiControl::SetAlpha(std::optional<std::int32_t> alpha, bool redraw, bool descendants) {
    return OnUiThread(0, [&] {
        if (!alpha) return f_.alpha;
        f_.alpha = *alpha;
        if (redraw) {
            if (descendants) {
                // Every descendant, depth first.
                std::vector<UiControl*> pending{f_.firstChild};
                while (!pending.empty()) {
                    UiControl* c = pending.back();
                    pending.pop_back();
                    for (; c; c = c->f_.nextSibling) {
                        c->f_.alpha = *alpha;
                        if (c->f_.firstChild) pending.push_back(c->f_.firstChild);
                    }
                }
            }
            Update();
        }
        return f_.alpha;
    });
}

bool UiControl::AlphaHitTest(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        if (value) f_.alphaHitTest = *value;
        return f_.alphaHitTest != 0;
    });
}

// Setting frames or interval to 0 while a fade runs ends the fade at its next tick.
std::int32_t UiControl::AnimationFrames(std::optional<std::int32_t> frames,
                                        std::optional<std::int32_t> interval) {
    return OnUiThread(0, [&] {
        if (frames) f_.animationFrames = *frames;
        if (interval) f_.animationInterval = *interval;
        return f_.animationFrames;
    });
}

std::int32_t UiControl::AnimationInterval(std::optional<std::int32_t> ms) {
    return OnUiThread(0, [&] {
        if (ms) f_.animationInterval = *ms;
        return f_.animationInterval;
    });
}

// The value is the easing kind that AnimationTimerProc hands to ApplyEasing.
std::int32_t UiControl::AnimationType(std::optional<std::int32_t> kind) {
    return OnUiThread(0, [&] {
        if (kind) f_.animationType = *kind;
        return f_.animationType;
    });
}

// Before creation the font is stored directly. Afterwards WM_SETFONT carries a pointer to a local
// copy, or 0 for an empty font, and asks for a repaint. The value returned is whatever the handler
// left in place.
FontHandle UiControl::Font(std::optional<FontHandle> font) {
    return OnUiThread(FontHandle{}, [&] {
        if (!font) return f_.font;
        if (!IsCreated()) {
            f_.font = *font;
        } else {
            const FontHandle given = *font;
            SendMessage(WM_SETFONT, given ? reinterpret_cast<std::uintptr_t>(&given) : 0, 1);
        }
        return f_.font;
    });
}

// A new family needs an existing font to copy its size, style and unit from, so without one the
// family is ignored. When creation fails, the toolkit font's family is tried next.
std::string UiControl::FontName(std::optional<std::string_view> family) {
    return OnUiThread(std::string(), [&] {
        if (family && f_.font) {
            FontHandle made = CreateGdipFont(*family, f_.font->emSize, f_.font->style, f_.font->unit);
            // A family that cannot be made falls back to the default font's.
            if (!made)
                if (const FontHandle& fallback = Toolkit().toolkitFont.Get())
                    made = CreateGdipFont(fallback->family, f_.font->emSize, f_.font->style, f_.font->unit);
            if (made) Font(made);
        }
        return f_.font ? f_.font->family : std::string();
    });
}

// With no font, it returns the requested style or 0 and stores nothing. If creation fails, the
// current font is kept.
std::int32_t UiControl::FontStyle(std::optional<std::int32_t> style) {
    return OnUiThread(0, [&] {
        if (!f_.font) return style.value_or(0);
        if (style)
            if (FontHandle made = CreateGdipFont(f_.font->family, f_.font->emSize, *style, f_.font->unit))
                Font(made);
        return f_.font->style;
    });
}

// Only whole sizes can be set, while the returned size may be fractional.
float UiControl::FontSize(std::optional<std::int32_t> size) {
    return OnUiThread(0.0f, [&] {
        if (!f_.font) return static_cast<float>(size.value_or(0));
        if (size)
            if (FontHandle made =
                    CreateGdipFont(f_.font->family, static_cast<float>(*size), f_.font->style, f_.font->unit))
                Font(made);
        return f_.font->emSize;
    });
}

// A redraw happens only when a hint is set and redraw is true.
std::int32_t UiControl::TextRenderingHint(std::optional<std::int32_t> hint, bool redraw) {
    return OnUiThread(0, [&] {
        if (hint) {
            f_.textRenderingHint = *hint;
            if (redraw) Redraw();
        }
        return f_.textRenderingHint;
    });
}

// The family is converted to UTF-8 for FontName and back.
std::u16string UiControl::FontNameW(std::optional<std::u16string_view> family) {
    const std::optional<std::string> name = family ? std::optional(text::Utf16ToUtf8(*family)) : std::nullopt;
    return text::Utf8ToUtf16(FontName(name));
}

std::string UiControl::KindName(std::optional<std::string_view> name) {
    return OnUiThread(std::string(), [&] {
        if (name) f_.kindName = *name;
        return f_.kindName;
    });
}

bool UiControl::MouseTrack(std::optional<bool> value) {
    return OnUiThread(false, [&] {
        if (value) f_.mouseTrack = *value;
        return f_.mouseTrack != 0;
    });
}

// A zero element is refused before the link call is made.
bool UiControl::ConnectHelper(OrvWord element) {
    if (!element) return false;
    return DllOrdinal5(f_.handle.ToParam(), element, kControlHelperLink);
}

bool UiControl::DisconnectHelper() {
    return DllOrdinal6(f_.handle.ToParam(), kControlHelperLink);
}

// The request goes to the host window only while its handle is a live window; the flag is stored
// either way.
std::int32_t UiControl::HelperFlag(std::optional<bool> value) {
    return OnUiThread(0, [&] {
        if (value) {
            if (IsWindow(f_.hwnd)) winsys::SendMessage(f_.hwnd, UIM_HELPER_REQUEST, 0, *value ? 1 : 0);
            f_.helperFlag = *value;
        }
        return f_.helperFlag;
    });
}

// The three-argument form gives no routine, so each expiry arrives as a message.
std::uintptr_t SetWin32Timer(winsys::WindowId window, std::uintptr_t id, std::uint32_t interval) {
    return winsys::SetTimer(window, id, interval);
}

// Returns the host window's theme handle, or 0 when there is no window.
std::intptr_t UiControl::GetSkin() const {
    const UiWindow* window = Window();
    return window ? window->Fields().themeHandle : 0;
}

}  // namespace orvane
