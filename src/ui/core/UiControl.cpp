// Message processing of the control base, the handle tables and the ways other code and other
// threads reach a control.
#include "ui/core/UiControl.h"

#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "ui/core/ObjectTables.h"
#include "ui/core/ToolTipWindow.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

// A function-local static, built on first call, that maps control handles to live controls and,
// through HostOf, to their host windows.
HandleTable<ControlHandle, UiControl>& ControlTable() {
    static HandleTable<ControlHandle, UiControl> table;
    return table;
}

// Built on first call, like ControlTable.
HandleTable<UiWindowHandle, UiWindow>& WindowTable() {
    static HandleTable<UiWindowHandle, UiWindow> table;
    return table;
}

// Holds the parent's handle, not its address.
ParentRef::ParentRef(const UiControl& control) : control_(control.GetHandle()) {}

UiControl::UiControl() = default;

UiControl::~UiControl() {
    // The kind's own part is gone already: the control is taken down without its class.
    if (!f_.handle) return;
    // A created control marks itself hidden and recomposes its area before teardown, so the window
    // redraws what lies beneath it.
    if (f_.created) {
        f_.composited = 0;
        f_.state |= kStateHidden;
        RedrawWindowRegion(f_.left, f_.top, f_.width, f_.height, true);
    }
    Teardown();
}

UiControl* UiControl::FromHandle(ControlHandle handle) {
    // Null when the handle is not in the table.
    return ControlTable().Find(handle);
}

ControlHandle UiControl::GetParent() const {
    // An empty handle for a control without a parent.
    return f_.parent ? f_.parent->f_.handle : ControlHandle{};
}

UiWindow* UiControl::Window() const {
    return UiWindow::FromHandle(f_.window);
}

bool UiControl::StillAlive(const UiControl* object, ControlHandle self) {
    // Compares addresses only: `this` may be gone when the answer is false.
    return !self || ControlTable().Find(self) == object;
}

std::intptr_t SendToControl(ControlHandle control, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam) {
    // Runs on the calling thread, without going through the host window; an unknown handle answers
    // 0.
    UiControl* target = UiControl::FromHandle(control);
    return target ? target->ProcessMessage(message, wParam, lParam) : 0;
}

std::intptr_t SendToControlViaWindow(ControlHandle control, std::uint32_t message, std::uintptr_t wParam,
                                     std::intptr_t lParam) {
    // Goes through the host window's procedure as UIM_CONTROL_MESSAGE, with the handle in wParam
    // and the address of the block, which is on this stack, in lParam; a control without a host
    // answers 0.
    const WindowId host = ControlTable().HostOf(control);
    if (!host) return 0;
    ControlMessageBlock block{message, wParam, lParam, {}};
    return winsys::SendMessage(host, UIM_CONTROL_MESSAGE, static_cast<std::uintptr_t>(control.ToParam()),
                               reinterpret_cast<std::intptr_t>(&block));
}

std::intptr_t CallOnControl(ControlHandle control, std::function<std::intptr_t(UiControl&)> call) {
    // Same route as SendToControlViaWindow, with message 0 and the callable in the block, so the
    // call runs where the host window handles its messages; an unknown host or an empty callable
    // answers 0.
    const WindowId host = ControlTable().HostOf(control);
    if (!host || !call) return 0;
    ControlMessageBlock block{0, 0, 0, std::move(call)};
    return winsys::SendMessage(host, UIM_CONTROL_MESSAGE, static_cast<std::uintptr_t>(control.ToParam()),
                               reinterpret_cast<std::intptr_t>(&block));
}

std::intptr_t UiControl::SendMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Uses the control's own hwnd rather than the table's host and answers 0 once that window is
    // gone.
    if (!f_.hwnd || !IsWindow(f_.hwnd)) return 0;
    ControlMessageBlock block{message, wParam, lParam, {}};
    return winsys::SendMessage(f_.hwnd, UIM_CONTROL_MESSAGE, static_cast<std::uintptr_t>(f_.handle.ToParam()),
                               reinterpret_cast<std::intptr_t>(&block));
}

bool UiControl::PostMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    if (!f_.hwnd) return false;
    // The queue owns the block: it is freed after delivery, or with the message when the window
    // dies first.
    auto block = std::make_shared<ControlMessageBlock>(ControlMessageBlock{message, wParam, lParam, {}});
    // The address is taken before the shared pointer moves into the queue, which then keeps the
    // block alive.
    const auto address = reinterpret_cast<std::intptr_t>(block.get());
    return winsys::PostMessage(f_.hwnd, UIM_CONTROL_MESSAGE, static_cast<std::uintptr_t>(f_.handle.ToParam()),
                               address, std::move(block));
}

bool HasStateBits(ControlHandle control, std::uint32_t bits) {
    const UiControl* c = UiControl::FromHandle(control);
    // True when any one of the bits is set.
    return c && (c->Fields().state & bits) != 0;
}

bool SetStateBits(ControlHandle control, std::uint32_t bits) {
    UiControl* c = UiControl::FromHandle(control);
    // The state is read here on the calling thread, but the write goes through CallOnControl.
    // Example: with 0x4 set, asking for 0x6 returns false and leaves 0x2 unset.
    if (!c || (c->Fields().state & bits) != 0) return false;
    return CallOnControl(control, [bits](UiControl& target) -> std::intptr_t {
               const_cast<UiControlRecord&>(target.Fields()).state |= bits;
               return 1;
           }) != 0;
}

bool ClearStateBits(ControlHandle control, std::uint32_t bits) {
    UiControl* c = UiControl::FromHandle(control);
    // False when none of the bits is set; when any of them is set, all of them are cleared.
    if (!c || (c->Fields().state & bits) == 0) return false;
    return CallOnControl(control, [bits](UiControl& target) -> std::intptr_t {
               const_cast<UiControlRecord&>(target.Fields()).state &= ~bits;
               return 1;
           }) != 0;
}

// Adds the window's shadow margins and the left and top of this control and every ancestor.
// Example: margins of 8, a parent at 10 and this control at 5 give 23.
gfx::Point UiControl::WindowOffset() const {
    if (!f_.handle) return {};
    gfx::Point offset;
    if (const UiWindow* window = Window())
        offset = {window->Fields().shadowMargins.left, window->Fields().shadowMargins.top};
    for (const UiControl* c = this; c; c = c->f_.parent) {
        offset.x += c->f_.left;
        offset.y += c->f_.top;
    }
    return offset;
}

void UiControl::RedrawWindowRegion(float x, float y, float width, float height, bool present) {
    UiWindow* window = Window();
    if (!window) return;
    // Nothing under a hidden ancestor shows: composing the area would give back the same pixels.
    for (const UiControl* c = f_.parent; c; c = c->f_.parent)
        if (c->f_.state & kStateHidden) return;
    const gfx::Point origin = WindowOffset();
    // The rectangle is in the parent's coordinates: subtracting this control's own left leaves the
    // parent's offset. Example: an origin of 23 and a left of 5 give ox = 18, so x = 5 lands at
    // 23.
    const int ox = origin.x - f_.left, oy = origin.y - f_.top;
    window->ComposeRegion({static_cast<int>(x) + ox, static_cast<int>(y) + oy, static_cast<int>(width),
                           static_cast<int>(height)},
                          present);
}

std::intptr_t UiControl::CallClass(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // Goes straight to the kind's handler, skipping event dispatch and state bookkeeping.
    return HandleMessage(ControlMessage{message, wParam, lParam});
}

void UiControl::ApplyCursor(bool pressed) {
    // The control's own cursor wins; a pressed control otherwise takes the toolkit's pressed
    // cursor, then the default one, and a released control takes the default.
    const CursorId own = pressed ? f_.downCursor : f_.cursor;
    const CursorId pressedDefault =
        UiToolkitDefaults().pressedCursor ? UiToolkitDefaults().pressedCursor : Toolkit().defaultCursor;
    const CursorId fallback = pressed ? pressedDefault : Toolkit().defaultCursor;
    winsys::SetCursor(own ? own : fallback);
}

std::intptr_t UiControl::DispatchMouse(std::uint32_t message, std::intptr_t lParam, ControlHandle self) {
    // A nonzero answer from the program's handler consumes the message; otherwise the class gets
    // it with wParam 0, and a control that is gone answers 1.
    const std::intptr_t handled =
        DispatchEvent(message, {LoWordSigned(lParam), HiWord(lParam), GetModifierKeys()});
    if (!StillAlive(this, self)) return 1;
    return handled != 0 ? 1 : CallClass(message, 0, lParam);
}

std::intptr_t UiControl::ProcessMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
    // The handle is saved first because any hook or handler may destroy the control; the order is
    // hook, then the program's bound events, then the class.
    const ControlHandle self = f_.handle;
    const ControlMessage received{message, wParam, lParam};
    // A nonzero hook answer consumes the message before anything else sees it.
    if (PreMessageHook(received) != 0) return 1;
    if (!StillAlive(this, self)) return 1;
    auto endWithClass = [&]() -> std::intptr_t {
        // Answers 0 once the control is gone.
        return StillAlive(this, self) ? HandleMessage(received) : 0;
    };
    auto recompose = [&] {
        if (StillAlive(this, self)) RedrawWindowRegion(f_.left, f_.top, f_.width, f_.height, true);
    };

    switch (message) {
        case WM_LBUTTONDBLCLK:
        case UIM_CLICK:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MOUSEMOVE: {
            // The program's handler sees the pointer position from the low and high words of
            // lParam together with the modifier keys.
            const std::intptr_t handled =
                DispatchEvent(message, {LoWordSigned(lParam), HiWord(lParam), GetModifierKeys()});
            if (!StillAlive(this, self)) return 1;
            return handled != 0 ? 1 : endWithClass();
        }
        case UIM_MOUSE_ENTER: {
            // Hover is set first; the control is asked with WM_SETCURSOR, and only when that
            // answers 0 does the toolkit pick the cursor.
            f_.state |= kStateHover;
            if (ProcessMessage(WM_SETCURSOR, wParam, lParam) == 0 && StillAlive(this, self))
                ApplyCursor(false);
            if (!StillAlive(this, self)) return 0;
            if (!f_.toolTipText.empty()) ShowToolTip(f_.toolTipText, "");
            DispatchEvent(message);
            return endWithClass();
        }
        case UIM_MOUSE_LEAVE: {
            f_.state &= ~kStateHover;
            // The cursor goes back to the default unconditionally; the window's tooltip is popped
            // only when this control has tooltip text.
            winsys::SetCursor(Toolkit().defaultCursor);
            if (!f_.toolTipText.empty())
                if (UiWindow* window = Window(); window && window->Fields().toolTipWindow)
                    window->Fields().toolTipWindow->Pop();
            DispatchEvent(message);
            return endWithClass();
        }
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP: {
            const bool down = message == WM_LBUTTONDOWN;
            // The pressed bit changes before the cursor and the handlers run, so they see the new
            // state; the class then gets the message with wParam 0.
            if (down)
                f_.state |= kStatePressed;
            else
                f_.state &= ~kStatePressed;
            if (ProcessMessage(WM_SETCURSOR, wParam, lParam) == 0 && StillAlive(this, self))
                ApplyCursor(down);
            if (!StillAlive(this, self)) return 1;
            return DispatchMouse(message, lParam, self);
        }
        case WM_KEYDOWN:
        case WM_KEYUP: {
            const std::intptr_t handled =
                DispatchEvent(message, {static_cast<std::intptr_t>(wParam), GetModifierKeys()});
            if (!StillAlive(this, self)) return 1;
            return handled != 0 ? 1 : endWithClass();
        }
        case WM_CHAR: {
            // Only exactly 1 consumes the character.
            const std::intptr_t handled =
                DispatchEvent(message, {static_cast<std::intptr_t>(wParam), lParam});
            if (!StillAlive(this, self)) return 1;
            return handled == 1 ? 1 : endWithClass();
        }
        case WM_PAINT: {
            // A zero-sized or uncreated control answers 0 without the class painting.
            if (f_.width == 0 || f_.height == 0 || !IsCreated()) return 0;
            // Out of sight, a control without a canvas waits for its first composition.
            if (f_.canvasPending) {
                if (!InSight()) return 0;
                MakePendingCanvas();
            }
            // Cleared so that the check after the class call shows whether this paint went through
            // the bracket.
            f_.paintBracketed = false;
            const std::intptr_t answer = endWithClass();
            // A kind that paints without the paint bracket has written the canvas as well.
            if (StillAlive(this, self) && !f_.paintBracketed) f_.canvasBlank = false;
            return answer;
        }
        case UIM_UPDATE:
            // The area is recomposed before the class sees the update.
            recompose();
            return endWithClass();
        case WM_SHOWWINDOW:
            // The hidden bit is cleared before the event, so handlers see the control shown;
            // recomposition comes after them.
            f_.state &= ~kStateHidden;
            DispatchEvent(message);
            recompose();
            return endWithClass();
        case UIM_HIDE:
            // Focus cleanup runs first, and it may destroy the control.
            OnKillFocusCleanup(true, true, true);
            if (!StillAlive(this, self)) return 0;
            f_.state |= kStateHidden;
            DispatchEvent(message);
            recompose();
            return endWithClass();
        case WM_SETFOCUS: {
            // A control on a hidden page or in a disabled panel would take keys the player
            // cannot see land.
            if (!(f_.state & kStateFocusable) || !ShownAndEnabled()) return 0;
            // A nonzero answer from the focus move ends the message without the class.
            const std::intptr_t moved = OnSetFocusMove(wParam);
            if (moved != 0) return moved;
            return endWithClass();
        }
        case WM_KILLFOCUS:
            OnKillFocusCleanup(false, false, false);
            DispatchEvent(message);
            return endWithClass();
        case UIM_DISABLED_CHANGED: {
            // A nonzero lParam on a focused control takes the focus away first; the class's answer
            // goes into ownDisabledLook, and the base recomposes only when it answers 0.
            if (lParam != 0 && (f_.state & kStateFocused)) ProcessMessage(WM_KILLFOCUS, 0, 0);
            if (!StillAlive(this, self)) return 0;
            const std::intptr_t answer = HandleMessage(received);
            if (!StillAlive(this, self)) return answer;
            f_.ownDisabledLook = answer != 0 ? 1 : 0;
            if (answer == 0) recompose();
            return answer;
        }
        case WM_MOVE:
        case WM_SIZE:
            // Without a new rectangle the message answers 0.
            if (!received.NewRect()) return 0;
            return OnMoveOrSize(message, wParam, *received.NewRect());
        case WM_DROPFILES:
            DispatchEvent(message, {lParam});
            return endWithClass();
        case WM_DESTROY:
            return ProcessDestroy();
        case WM_GETFONT:
            // The raw pointer of the held font; the handle stays with the control.
            return reinterpret_cast<std::intptr_t>(f_.font.get());
        case WM_SETFONT: {
            // Held until the class has seen the change, also when it is the font being set again.
            const FontHandle previous = f_.font;
            f_.font = received.Font();
            const std::intptr_t answer = HandleMessage(received);
            // A nonzero lParam asks for a repaint of a created control once the class has seen the
            // font.
            if (StillAlive(this, self) && lParam != 0 && IsCreated()) ProcessMessage(WM_PAINT, 0, 0);
            return answer;
        }
        case UIM_ANCHOR_LAYOUT: {
            if (f_.anchors != 0) ApplyAnchors();
            if (!StillAlive(this, self)) return 0;
            // Handles are collected first, so a child removed while another is laid out is
            // skipped, because SendToControl finds nothing for it.
            std::vector<ControlHandle> children;
            for (UiControl* c = f_.firstChild; c; c = c->f_.nextSibling) children.push_back(c->f_.handle);
            for (ControlHandle child : children) SendToControl(child, message, wParam, lParam);
            return endWithClass();
        }
        case UIM_PARENT_MOVED: {
            const gfx::Point shift = received.Shift();
            // The absolute edges move by the shift, and right and bottom are recomputed from width
            // and height; children get the same message only for a nonzero shift, and they are
            // called through live pointers.
            if (shift.x != 0 || shift.y != 0) {
                f_.absLeft += shift.x;
                f_.absTop += shift.y;
                f_.absRight = f_.absLeft + f_.width;
                f_.absBottom = f_.absTop + f_.height;
                for (UiControl* c = f_.firstChild; c; c = c->f_.nextSibling)
                    c->ProcessMessage(message, wParam, lParam);
            }
            return endWithClass();
        }
        default:
            return endWithClass();
    }
}

void UiControl::OnSetFocus(ElementHandler handler) {
    // Adapt turns the typed handler into the form BindEvent stores; each On method ties one
    // message to it, which ProcessMessage's DispatchEvent then calls.
    BindEvent(WM_SETFOCUS, Adapt(std::move(handler)));
}
void UiControl::OnKillFocus(ElementHandler handler) {
    BindEvent(WM_KILLFOCUS, Adapt(std::move(handler)));
}
void UiControl::OnMouseEnter(ElementHandler handler) {
    BindEvent(UIM_MOUSE_ENTER, Adapt(std::move(handler)));
}
void UiControl::OnMouseLeave(ElementHandler handler) {
    BindEvent(UIM_MOUSE_LEAVE, Adapt(std::move(handler)));
}
void UiControl::OnClick(MouseHandler handler) {
    // UIM_CLICK takes the mouse path, so a click handler gets the position and modifier keys.
    BindEvent(UIM_CLICK, Adapt(std::move(handler)));
}
void UiControl::OnDropFiles(ParamHandler handler) {
    BindEvent(WM_DROPFILES, Adapt(std::move(handler)));
}

}  // namespace orvane
