// Windows: classes, creation and destruction, owners, procedures, styles, properties, text,
// icons and placement. Every window is top level; an owned window (menu, drop-down) stays
// above its owner and dies with it.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/winsys/Backend.h"
#include "platform/winsys/Message.h"

namespace orvane::winsys {

struct WindowClass {
    std::string name;
    std::uint32_t style = 0;  // CS_DBLCLKS: the class's windows receive double-clicks
    WindowProc proc;          // none: DefWindowProc
    CursorId cursor;
};

// False when the name is empty or taken.
bool RegisterWindowClass(const WindowClass& windowClass);
bool IsWindowClassRegistered(std::string_view name);

struct CreateWindowParams {
    std::uint32_t exStyle = 0;
    std::string className;
    std::string title;  // UTF-8
    std::uint32_t style = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    WindowId owner;
    void* createParam = nullptr;  // lParam of WM_CREATE points at these params
};

// The window belongs to the calling thread. None when the class is unknown, the owner is dead,
// the display refuses, or WM_CREATE answers -1. WS_VISIBLE in the style shows it at once.
WindowId CreateWindow(const CreateWindowParams& params);
// Destroys the owned windows first, then the window (WM_DESTROY, WM_NCDESTROY). Only the
// owning thread may destroy a window; false otherwise or for a dead window.
bool DestroyWindow(WindowId window);
bool IsWindow(WindowId window);
bool IsWindowOfCurrentThread(WindowId window);
WindowId GetOwner(WindowId window);
std::vector<WindowId> GetOwnedWindows(WindowId window);
std::string GetClassName(WindowId window);

WindowProc GetWindowProc(WindowId window);
// Installs a procedure and answers the one it replaces (empty for a dead window).
WindowProc SetWindowProc(WindowId window, WindowProc proc);
std::intptr_t CallWindowProc(const WindowProc& proc, WindowId window, std::uint32_t message,
                             std::uintptr_t wParam, std::intptr_t lParam);
// The default handling: close destroys, caption drags and border resizes, minimise, maximise,
// restore, title and icons, painting validates.
std::intptr_t DefWindowProc(WindowId window, std::uint32_t message, std::uintptr_t wParam,
                            std::intptr_t lParam);

// Styles. The style answer includes WS_VISIBLE, WS_MINIMIZE and WS_MAXIMIZE from the window's
// state; setting a style sends WM_STYLECHANGED (wParam GWL_STYLE or GWL_EXSTYLE).
std::uint32_t GetWindowStyle(WindowId window);
bool SetWindowStyle(WindowId window, std::uint32_t style);
std::uint32_t GetWindowExStyle(WindowId window);
bool SetWindowExStyle(WindowId window, std::uint32_t exStyle);

// In-process window properties; 0 when absent.
bool SetProp(WindowId window, std::string_view name, std::intptr_t value);
std::intptr_t GetProp(WindowId window, std::string_view name);
std::intptr_t RemoveProp(WindowId window, std::string_view name);

// The title, through WM_SETTEXT (lParam: a NUL-terminated UTF-8 text).
bool SetWindowText(WindowId window, std::string_view utf8);
std::string GetWindowText(WindowId window);

// Icons for WM_SETICON (lParam: the IconId as a parameter).
IconId CreateIcon(Picture picture);
bool DestroyIcon(IconId icon);
// A copy of the icon's picture; none for a dead icon.
std::optional<Picture> GetIconPicture(IconId icon);

// Placement in screen coordinates; the client area is the whole window.
Rect GetWindowRect(WindowId window);
Rect GetClientRect(WindowId window);
Point ClientToScreen(WindowId window, Point client);
Point ScreenToClient(WindowId window, Point screen);
bool SetWindowPos(WindowId window, ZPlace place, int x, int y, int width, int height, std::uint32_t flags);
bool MoveWindow(WindowId window, int x, int y, int width, int height, bool repaint);
// The whole window's opacity (0 to 1); false when the display cannot show it (no compositing
// manager), the window then stays opaque.
bool SetWindowOpacity(WindowId window, double opacity);
// Answers whether the window was visible before.
bool ShowWindow(WindowId window, int command);
bool IsWindowVisible(WindowId window);
bool IsIconic(WindowId window);
bool IsZoomed(WindowId window);
// A disabled window gets no mouse or keyboard input. Answers whether it was disabled before.
bool EnableWindow(WindowId window, bool enable);
bool IsWindowEnabled(WindowId window);
// The topmost visible window of this process under a screen point.
WindowId WindowFromPoint(Point screen);

}  // namespace orvane::winsys
