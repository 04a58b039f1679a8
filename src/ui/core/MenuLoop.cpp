/*
 * Links a chain of menu windows through window properties, and drives it from the pointer:
 * entering an item makes it current and restarts the hover timer. When the timer fires,
 * OnHoverTimer opens the item's sub-menu or closes one the pointer has left. OpenSubMenu blocks
 * inside the sub-menu's popup until that window is gone. A click opens a sub-menu, or hides the
 * chain, posts the root's close and then delivers the command or runs the routine.
 */
#include "ui/core/MenuLoop.h"

#include "platform/winsys/Input.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Timer.h"
#include "platform/winsys/Window.h"
#include "ui/core/UiMenu.h"
#include "ui/core/UiMessages.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

WindowId WindowProp(WindowId window, const char* name) {
    return WindowId::FromParam(GetProp(window, name));
}

ControlHandle ControlProp(WindowId window, const char* name) {
    return ControlHandle::FromParam(GetProp(window, name));
}

// Null for any control that is not a menu item, so hits on anything else give no item.
MenuItemBase* ItemOf(UiControl* control) {
    return dynamic_cast<MenuItemBase*>(control);
}

// The item of the menu window under a screen point, if the point is on that window.
MenuItemBase* ItemAt(WindowId hwnd, UiWindow& window, Point screen) {
    if (WindowFromPoint(screen) != hwnd) return nullptr;
    const Point client = ScreenToClient(hwnd, screen);
    const Edges& m = window.Fields().shadowMargins;
    // The client point is shifted by the shadow margins into the controls' own coordinates before
    // the hit test.
    return ItemOf(HitTest(window.Fields().lastControl, {client.x - m.left, client.y - m.top}).control);
}

void OpenSubMenu(WindowId hwnd, UiWindow& window, MenuItemBase& item, const std::shared_ptr<UiMenu>& menu) {
    // The timer is killed first so it cannot fire while the nested popup runs.
    KillTimer(hwnd, kMenuHoverTimerId);
    // The item is made current and recorded as active before the blocking popup, so the hover
    // logic treats it as the sub-menu's owner the whole time.
    window.Record().focusedControl = &item;
    SetMenuActiveItem(hwnd, item.GetHandle());
    // Returns when the sub-menu's window is gone.
    menu->PopupFor(hwnd, item.GetHandle(), 0, 0, false);
}

}  // namespace

WindowId MenuHostOf(WindowId menuWindow) {
    return WindowProp(menuWindow, kMenuHostProperty);
}

WindowId MenuSubOf(WindowId menuWindow) {
    return WindowProp(menuWindow, kMenuSubProperty);
}

ControlHandle MenuActiveItemOf(WindowId menuWindow) {
    return ControlProp(menuWindow, kMenuActiveProperty);
}

ControlHandle MenuEventControlOf(WindowId menuWindow) {
    return ControlProp(menuWindow, kMenuEventProperty);
}

void SetMenuSub(WindowId menuWindow, WindowId sub) {
    SetProp(menuWindow, kMenuSubProperty, sub.ToParam());
}

void SetMenuActiveItem(WindowId menuWindow, ControlHandle item) {
    SetProp(menuWindow, kMenuActiveProperty, item.ToParam());
}

std::intptr_t MenuWindowProc(WindowId hwnd, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam) {
    switch (message) {
        // The low word of wParam is the activation state, 0 on deactivation, and lParam is the
        // window gaining activation.
        case WM_ACTIVATE:
            // Focus leaving the chain for a window outside it closes all of it.
            if (static_cast<std::int16_t>(wParam & 0xFFFF) == 0 &&
                !GetProp(WindowId::FromParam(lParam), kMenuHostProperty))
                PostMessage(MenuHostOf(hwnd), WM_CLOSE, 0, 0);
            break;
        case WM_KEYDOWN:
            // A plain letter picks the item whose mnemonic it is.
            SendMessage(hwnd, WM_SYSCHAR, wParam, lParam);
            break;
        case WM_DESTROY:
            RemoveProp(hwnd, kMenuHostProperty);
            RemoveProp(hwnd, kMenuSubProperty);
            RemoveProp(hwnd, kMenuActiveProperty);
            RemoveProp(hwnd, kMenuEventProperty);
            break;
        case WM_TIMER:
            if (wParam == kMenuHoverTimerId) {
                // Killed as it fires, so each entry into an item gives one hover check, not a
                // repeating one.
                KillTimer(hwnd, kMenuHoverTimerId);
                OnHoverTimer(hwnd);
            }
            break;
        default:
            break;
    }
    return 0;
}

void OnHoverTimer(WindowId hwnd) {
    UiWindow* window = UiWindow::FromHwnd(hwnd);
    if (!window) return;
    const Point pointer = GetCursorPos();
    const bool onThisWindow = WindowFromPoint(pointer) == hwnd;
    MenuItemBase* item = ItemAt(hwnd, *window, pointer);
    const WindowId sub = MenuSubOf(hwnd);
    UiControl* active = UiControl::FromHandle(MenuActiveItemOf(hwnd));

    // With a sub-menu open, the tick only keeps or closes sub-menus and then returns; it never
    // opens one.
    if (IsWindow(sub)) {
        if (!onThisWindow) {
            // The item whose sub-menu is open stays highlighted.
            UiControl*& focused = window->Record().focusedControl;
            if (focused != active) {
                UiControl* previous = focused;
                focused = active;
                // Both are sent the leave after focus has moved back, so they handle it with the
                // active item already current.
                if (previous) previous->ProcessMessage(UIM_MOUSE_LEAVE, 0, 0);
                if (active) active->ProcessMessage(UIM_MOUSE_LEAVE, 0, 0);
            }
        } else if (item && item == active) {
            // Back on the item of the open sub-menu: a deeper sub-menu closes.
            const WindowId deepest = MenuSubOf(sub);
            if (IsWindow(deepest)) {
                // The sub-menu's link is cut before the close is posted, then it takes the
                // foreground and loses its active item.
                SetMenuSub(sub, {});
                SetForegroundWindow(sub);
                SetMenuActiveItem(sub, {});
                PostMessage(deepest, WM_CLOSE, 0, 0);
            }
        } else {
            // The pointer is on another item or on empty space of this window: the open sub-menu
            // closes and this window takes the foreground back.
            SetForegroundWindow(hwnd);
            SetMenuSub(hwnd, {});
            SetMenuActiveItem(hwnd, {});
            PostMessage(sub, WM_CLOSE, 0, 0);
        }
        return;
    }
    if (!item) return;
    // With no sub-menu open, only an item with a live sub-menu reacts to hover.
    if (auto menu = item->ItemRecord().LiveSubMenu()) OpenSubMenu(hwnd, *window, *item, menu);
}

void EnterMenuItem(MenuItemBase& item) {
    const WindowId hwnd = item.GetHwnd();
    UiWindow* window = UiWindow::FromHwnd(hwnd);
    if (!window) return;
    UiControl*& focused = window->Record().focusedControl;
    // Entering the current item again only restarts the timer.
    if (focused != &item) {
        UiControl* previous = focused;
        focused = &item;
        // The item left behind loses its highlight.
        if (previous) previous->ProcessMessage(WM_PAINT, 0, 0);
    }
    KillTimer(hwnd, kMenuHoverTimerId);
    // Killed and set again on every entry, so the hover check comes 300 ms after the pointer last
    // entered an item.
    SetTimer(hwnd, kMenuHoverTimerId, kMenuHoverMilliseconds);
}

void LeaveMenuItem(MenuItemBase& item) {
    const WindowId hwnd = item.GetHwnd();
    UiWindow* window = UiWindow::FromHwnd(hwnd);
    // While an item with an open sub-menu is active, leaving an item keeps the current item as it
    // is.
    if (window && !MenuActiveItemOf(hwnd)) window->Record().focusedControl = nullptr;
}

void ClickMenuItem(MenuItemBase& item) {
    const WindowId hwnd = item.GetHwnd();
    UiWindow* window = UiWindow::FromHwnd(hwnd);
    if (!window) return;
    const MenuItemRecord& record = item.ItemRecord();
    if (auto menu = record.LiveSubMenu()) {
        const WindowId sub = MenuSubOf(hwnd);
        if (IsWindow(sub)) {
            // A click on the item whose sub-menu is already open does nothing.
            if (MenuActiveItemOf(hwnd) == item.GetHandle()) return;
            SetMenuSub(sub, {});
            // Another item's sub-menu is unlinked and then closed synchronously, before the new
            // one opens.
            SendMessage(sub, WM_CLOSE, 0, 0);
            SetMenuActiveItem(hwnd, {});
        }
        OpenSubMenu(hwnd, *window, item, menu);
        return;
    }
    // Separators and unknown types ignore the click; only plain items deliver.
    if (record.type != kMenuItemPlain) return;
    // The chain closes first; the command arrives with the root's WM_CLOSE already queued.
    const bool sendsCommand = record.sendsCommand != 0;
    const std::int32_t command = record.command;
    const MenuRoutine routine = record.routine;
    const WindowId root = MenuHostOf(hwnd);
    // The values above are copied out first, so nothing after this reads the item's record. This
    // window hides at once, while the root's close only waits in the queue.
    ShowWindow(hwnd, SW_HIDE);
    PostMessage(root, WM_CLOSE, 0, 0);
    if (!sendsCommand) {
        if (routine) routine();
        return;
    }
    // A root that names an event control sends the command to that control, with the control's own
    // handle as lParam; otherwise the root's owner window gets it with lParam 0.
    if (const ControlHandle target = MenuEventControlOf(root))
        SendToControlViaWindow(target, WM_COMMAND, static_cast<std::uintptr_t>(command), target.ToParam());
    else
        SendMessage(GetOwner(root), WM_COMMAND, static_cast<std::uintptr_t>(command), 0);
}

}  // namespace orvane
