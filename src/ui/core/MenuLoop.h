// The chain of open menu windows: the window properties that link a root menu window, its open
// sub-menus and the control the menu works for, the message hook every menu window runs first,
// the hover timer that opens and closes sub-menus, and what a click on an entry does.
#pragma once

#include <cstdint>

#include "platform/winsys/Ids.h"
#include "ui/core/Handles.h"
#include "ui/core/MenuItemRecord.h"
#include "ui/core/UiControl.h"

namespace orvane {

// The control of one menu entry, as the menu's own routines see it: it keeps its own copy of the
// entry (the controls layer draws it).
class MenuItemBase : public UiControl {
  public:
    virtual const MenuItemRecord& ItemRecord() const = 0;
};

// Every menu window carries the flag (1); the host is the chain's root menu window; the root
// names the control that receives the commands; a menu window names its open sub-menu window
// and the item that opened it.
inline constexpr char kMenuFlagsProperty[] = "Vx_Wnd_Flags";
inline constexpr char kMenuHostProperty[] = "Vx_DirectUI_Host";
inline constexpr char kMenuEventProperty[] = "Vx_DirectUI_Event";
inline constexpr char kMenuSubProperty[] = "Vx_DirectUI_Sub";
inline constexpr char kMenuActiveProperty[] = "Vx_DirectUI_Act";

inline constexpr std::uint32_t kMenuHoverMilliseconds = 300;

winsys::WindowId MenuHostOf(winsys::WindowId menuWindow);
winsys::WindowId MenuSubOf(winsys::WindowId menuWindow);
ControlHandle MenuActiveItemOf(winsys::WindowId menuWindow);
ControlHandle MenuEventControlOf(winsys::WindowId menuWindow);
void SetMenuSub(winsys::WindowId menuWindow, winsys::WindowId sub);
void SetMenuActiveItem(winsys::WindowId menuWindow, ControlHandle item);

// Always 0. Deactivation in favour of a window outside the chain closes the chain, a key press
// is offered as a mnemonic, the destroyed window forgets its links, the hover timer runs.
std::intptr_t MenuWindowProc(winsys::WindowId hwnd, std::uint32_t message, std::uintptr_t wParam,
                             std::intptr_t lParam);
// Opens the sub-menu of the item under the pointer, or closes an open one the pointer left.
void OnHoverTimer(winsys::WindowId hwnd);

// The pointer entered or left an item of a menu window: it becomes or stops being the current
// item; entering starts the hover timer again.
void EnterMenuItem(MenuItemBase& item);
void LeaveMenuItem(MenuItemBase& item);
// A click on an item: opens its sub-menu, or closes the chain and delivers its command.
void ClickMenuItem(MenuItemBase& item);

}  // namespace orvane
