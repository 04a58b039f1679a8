// Message numbers, style bits and codes of the window system. They keep the values the toolkit
// computes with (its message table, style tests and key codes were laid down against them).
#pragma once

#include <cstdint>

namespace orvane::winsys {

// Messages.
inline constexpr std::uint32_t WM_NULL = 0x0000;
// The numbers are not contiguous (0x0004 and 0x0009 have no name here). Only the ranges tested by
// IsMouseMessage and IsKeyMessage, and the button triples below, can be relied on as runs.
inline constexpr std::uint32_t WM_CREATE = 0x0001;
inline constexpr std::uint32_t WM_DESTROY = 0x0002;
inline constexpr std::uint32_t WM_MOVE = 0x0003;
inline constexpr std::uint32_t WM_SIZE = 0x0005;
inline constexpr std::uint32_t WM_ACTIVATE = 0x0006;
inline constexpr std::uint32_t WM_SETFOCUS = 0x0007;
inline constexpr std::uint32_t WM_KILLFOCUS = 0x0008;
inline constexpr std::uint32_t WM_ENABLE = 0x000A;
inline constexpr std::uint32_t WM_SETTEXT = 0x000C;
inline constexpr std::uint32_t WM_GETTEXT = 0x000D;
inline constexpr std::uint32_t WM_GETTEXTLENGTH = 0x000E;
inline constexpr std::uint32_t WM_PAINT = 0x000F;
inline constexpr std::uint32_t WM_CLOSE = 0x0010;
inline constexpr std::uint32_t WM_QUIT = 0x0012;
inline constexpr std::uint32_t WM_SHOWWINDOW = 0x0018;
inline constexpr std::uint32_t WM_SETCURSOR = 0x0020;
inline constexpr std::uint32_t WM_GETMINMAXINFO = 0x0024;
inline constexpr std::uint32_t WM_SETFONT = 0x0030;
inline constexpr std::uint32_t WM_GETFONT = 0x0031;
inline constexpr std::uint32_t WM_STYLECHANGED = 0x007D;
inline constexpr std::uint32_t WM_GETICON = 0x007F;
inline constexpr std::uint32_t WM_SETICON = 0x0080;
inline constexpr std::uint32_t WM_NCDESTROY = 0x0082;
inline constexpr std::uint32_t WM_NCCALCSIZE = 0x0083;
inline constexpr std::uint32_t WM_NCHITTEST = 0x0084;
inline constexpr std::uint32_t WM_NCACTIVATE = 0x0086;
inline constexpr std::uint32_t WM_NCLBUTTONDOWN = 0x00A1;
inline constexpr std::uint32_t WM_KEYDOWN = 0x0100;
inline constexpr std::uint32_t WM_KEYUP = 0x0101;
inline constexpr std::uint32_t WM_CHAR = 0x0102;
inline constexpr std::uint32_t WM_SYSKEYDOWN = 0x0104;
inline constexpr std::uint32_t WM_SYSKEYUP = 0x0105;
inline constexpr std::uint32_t WM_SYSCHAR = 0x0106;
inline constexpr std::uint32_t WM_COMMAND = 0x0111;
inline constexpr std::uint32_t WM_SYSCOMMAND = 0x0112;
inline constexpr std::uint32_t WM_TIMER = 0x0113;
inline constexpr std::uint32_t WM_HSCROLL = 0x0114;
inline constexpr std::uint32_t WM_VSCROLL = 0x0115;
inline constexpr std::uint32_t WM_MOUSEMOVE = 0x0200;
// Each button has a run of three: down, up, double-click. ButtonMessage in Events.cpp adds 1 for
// up and 2 for a double-click to the down number, so a right double-click is 0x0204 + 2 = 0x0206.
// These nine values must keep that order.
inline constexpr std::uint32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr std::uint32_t WM_LBUTTONUP = 0x0202;
inline constexpr std::uint32_t WM_LBUTTONDBLCLK = 0x0203;
inline constexpr std::uint32_t WM_RBUTTONDOWN = 0x0204;
inline constexpr std::uint32_t WM_RBUTTONUP = 0x0205;
inline constexpr std::uint32_t WM_RBUTTONDBLCLK = 0x0206;
inline constexpr std::uint32_t WM_MBUTTONDOWN = 0x0207;
inline constexpr std::uint32_t WM_MBUTTONUP = 0x0208;
inline constexpr std::uint32_t WM_MBUTTONDBLCLK = 0x0209;
// Wheel messages carry the signed delta in the high 16 bits of wParam and the mouse-key flags in
// the low bits; their lParam holds the screen point, not a client one.
inline constexpr std::uint32_t WM_MOUSEWHEEL = 0x020A;
inline constexpr std::uint32_t WM_MOUSEHWHEEL = 0x020E;
inline constexpr std::uint32_t WM_CAPTURECHANGED = 0x0215;
inline constexpr std::uint32_t WM_DROPFILES = 0x0233;
// Posted only to a window whose record has trackLeave set and which does not hold the capture.
// Posting clears trackLeave, so each request yields at most one leave.
inline constexpr std::uint32_t WM_MOUSELEAVE = 0x02A3;
// wParam is the hot key's id; lParam holds the MOD_ flags in the low 16 bits and the virtual key
// above them.
inline constexpr std::uint32_t WM_HOTKEY = 0x0312;
inline constexpr std::uint32_t WM_USER = 0x0400;
inline constexpr std::uint32_t WM_APP = 0x8000;

// Covers 0x0200 to 0x020E: moves, the nine button messages and both wheels, plus the unnamed
// numbers between them. WM_CAPTURECHANGED (0x0215) and WM_MOUSELEAVE (0x02A3) fall outside, so
// this test does not count them as mouse messages.
inline bool IsMouseMessage(std::uint32_t message) {
    return message >= WM_MOUSEMOVE && message <= WM_MOUSEHWHEEL;
}
// Covers 0x0100 to 0x0106, so WM_CHAR and WM_SYSCHAR count alongside the down and up pairs; the
// unnamed 0x0103 also falls inside.
inline bool IsKeyMessage(std::uint32_t message) {
    return message >= WM_KEYDOWN && message <= WM_SYSCHAR;
}

// Window styles.
inline constexpr std::uint32_t WS_OVERLAPPED = 0x00000000;
// Except for the zero WS_OVERLAPPED above and the two-bit WS_CAPTION, each style is a single bit,
// so styles combine with | and are tested with &.
inline constexpr std::uint32_t WS_POPUP = 0x80000000;
inline constexpr std::uint32_t WS_CHILD = 0x40000000;
inline constexpr std::uint32_t WS_MINIMIZE = 0x20000000;
inline constexpr std::uint32_t WS_VISIBLE = 0x10000000;
// A window with this bit gets no mouse or key messages from the display: TargetLocked and Key in
// Events.cpp drop them.
inline constexpr std::uint32_t WS_DISABLED = 0x08000000;
inline constexpr std::uint32_t WS_CLIPSIBLINGS = 0x04000000;
inline constexpr std::uint32_t WS_CLIPCHILDREN = 0x02000000;
inline constexpr std::uint32_t WS_MAXIMIZE = 0x01000000;
inline constexpr std::uint32_t WS_BORDER = 0x00800000;
inline constexpr std::uint32_t WS_DLGFRAME = 0x00400000;
// This is two bits, so style & WS_CAPTION is nonzero when either one is set; a test for both needs
// (style & WS_CAPTION) == WS_CAPTION.
inline constexpr std::uint32_t WS_CAPTION = WS_BORDER | WS_DLGFRAME;
inline constexpr std::uint32_t WS_SYSMENU = 0x00080000;
inline constexpr std::uint32_t WS_THICKFRAME = 0x00040000;
inline constexpr std::uint32_t WS_MINIMIZEBOX = 0x00020000;
inline constexpr std::uint32_t WS_MAXIMIZEBOX = 0x00010000;

inline constexpr std::uint32_t WS_EX_TOPMOST = 0x00000008;
inline constexpr std::uint32_t WS_EX_ACCEPTFILES = 0x00000010;
inline constexpr std::uint32_t WS_EX_TOOLWINDOW = 0x00000080;
inline constexpr std::uint32_t WS_EX_APPWINDOW = 0x00040000;
inline constexpr std::uint32_t WS_EX_LAYERED = 0x00080000;
// A press on a window with this extended style does not activate it; ButtonChanged checks the bit
// before calling Activate.
inline constexpr std::uint32_t WS_EX_NOACTIVATE = 0x08000000;

// Class style: the class's windows receive double-click messages.
inline constexpr std::uint32_t CS_DBLCLKS = 0x0008;

// Which style a style change concerns (wParam of WM_STYLECHANGED).
inline constexpr int GWL_STYLE = -16;
inline constexpr int GWL_EXSTYLE = -20;

// Show commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOWMINIMIZED = 2;
inline constexpr int SW_SHOWMAXIMIZED = 3;
// SW_SHOWMAXIMIZED and SW_MAXIMIZE share the value 3, so a switch over show commands can list only
// one of them as a case label.
inline constexpr int SW_MAXIMIZE = 3;
inline constexpr int SW_SHOWNOACTIVATE = 4;
inline constexpr int SW_SHOW = 5;
inline constexpr int SW_MINIMIZE = 6;
inline constexpr int SW_SHOWMINNOACTIVE = 7;
inline constexpr int SW_SHOWNA = 8;
inline constexpr int SW_RESTORE = 9;

// Window placement flags.
inline constexpr std::uint32_t SWP_NOSIZE = 0x0001;
inline constexpr std::uint32_t SWP_NOMOVE = 0x0002;
inline constexpr std::uint32_t SWP_NOZORDER = 0x0004;
inline constexpr std::uint32_t SWP_NOREDRAW = 0x0008;
inline constexpr std::uint32_t SWP_NOACTIVATE = 0x0010;
inline constexpr std::uint32_t SWP_FRAMECHANGED = 0x0020;
inline constexpr std::uint32_t SWP_SHOWWINDOW = 0x0040;
inline constexpr std::uint32_t SWP_HIDEWINDOW = 0x0080;
inline constexpr std::uint32_t SWP_NOOWNERZORDER = 0x0200;

// Where SetWindowPos puts a window in the stacking order.
enum class ZPlace { Top, Bottom, Topmost, NoTopmost };

// Hit-test codes, system commands and sizing edges.
inline constexpr int HTCLIENT = 1;
inline constexpr int HTCAPTION = 2;
inline constexpr std::uint32_t SC_SIZE = 0xF000;
inline constexpr std::uint32_t SC_MOVE = 0xF010;
inline constexpr std::uint32_t SC_MINIMIZE = 0xF020;
inline constexpr std::uint32_t SC_MAXIMIZE = 0xF030;
inline constexpr std::uint32_t SC_CLOSE = 0xF060;
inline constexpr std::uint32_t SC_RESTORE = 0xF120;
// Move is 0 and the eight edges follow as 1 to 8; Backend::StartManagedDrag takes Move to mean a
// move rather than a resize.
enum class SizeEdge { Move = 0, Left, Right, Top, TopLeft, TopRight, Bottom, BottomLeft, BottomRight };

// Activation (low word of WM_ACTIVATE's wParam), size kinds (WM_SIZE), icon sizes (WM_SETICON).
inline constexpr int WA_INACTIVE = 0;
inline constexpr int WA_ACTIVE = 1;
inline constexpr int WA_CLICKACTIVE = 2;
inline constexpr int SIZE_RESTORED = 0;
inline constexpr int SIZE_MINIMIZED = 1;
inline constexpr int SIZE_MAXIMIZED = 2;
inline constexpr int ICON_SMALL = 0;
inline constexpr int ICON_BIG = 1;

// Mouse-message key flags (wParam of mouse messages).
inline constexpr std::uint32_t MK_LBUTTON = 0x0001;
// MouseKeysLocked in Events.cpp ORs these from the key-down table. With the left button and Shift
// held it gives MK_LBUTTON | MK_SHIFT = 0x0005; Alt has no flag.
inline constexpr std::uint32_t MK_RBUTTON = 0x0002;
inline constexpr std::uint32_t MK_SHIFT = 0x0004;
inline constexpr std::uint32_t MK_CONTROL = 0x0008;
inline constexpr std::uint32_t MK_MBUTTON = 0x0010;

// Hot-key modifiers.
inline constexpr std::uint32_t MOD_ALT = 0x0001;
// HotKeyPressed compares a grab's modifiers with these bits exactly, so MOD_CONTROL | MOD_SHIFT
// (0x0006) does not match a grab made with MOD_CONTROL alone.
inline constexpr std::uint32_t MOD_CONTROL = 0x0002;
inline constexpr std::uint32_t MOD_SHIFT = 0x0004;
inline constexpr std::uint32_t MOD_WIN = 0x0008;

// Virtual-key codes. Letters and digits are their upper-case ASCII codes.
inline constexpr int VK_LBUTTON = 0x01;
// The button codes index the same key-down table as the keys, which is how MouseKeysLocked learns
// which buttons are held.
inline constexpr int VK_RBUTTON = 0x02;
inline constexpr int VK_MBUTTON = 0x04;
inline constexpr int VK_BACK = 0x08;
inline constexpr int VK_TAB = 0x09;
inline constexpr int VK_RETURN = 0x0D;
// The Shift, Control and VK_MENU (Alt) entries of the key-down table are overwritten from each
// event's modifiers. A VK_MENU press sets the Alt state, which turns key messages into their
// WM_SYS forms.
inline constexpr int VK_SHIFT = 0x10;
inline constexpr int VK_CONTROL = 0x11;
inline constexpr int VK_MENU = 0x12;
inline constexpr int VK_PAUSE = 0x13;
inline constexpr int VK_CAPITAL = 0x14;
inline constexpr int VK_ESCAPE = 0x1B;
inline constexpr int VK_SPACE = 0x20;
inline constexpr int VK_PRIOR = 0x21;
inline constexpr int VK_NEXT = 0x22;
inline constexpr int VK_END = 0x23;
inline constexpr int VK_HOME = 0x24;
inline constexpr int VK_LEFT = 0x25;
inline constexpr int VK_UP = 0x26;
inline constexpr int VK_RIGHT = 0x27;
inline constexpr int VK_DOWN = 0x28;
inline constexpr int VK_INSERT = 0x2D;
inline constexpr int VK_DELETE = 0x2E;
inline constexpr int VK_LWIN = 0x5B;
inline constexpr int VK_APPS = 0x5D;
inline constexpr int VK_NUMPAD0 = 0x60;
inline constexpr int VK_MULTIPLY = 0x6A;
inline constexpr int VK_ADD = 0x6B;
inline constexpr int VK_SUBTRACT = 0x6D;
inline constexpr int VK_DECIMAL = 0x6E;
inline constexpr int VK_DIVIDE = 0x6F;
inline constexpr int VK_F1 = 0x70;
inline constexpr int VK_F4 = 0x73;
inline constexpr int VK_F10 = 0x79;
inline constexpr int VK_NUMLOCK = 0x90;
inline constexpr int VK_SCROLL = 0x91;
// All codes here stay below 0x100, which Key in Events.cpp relies on when it masks the code with
// 0xFF to index its key tables.
inline constexpr int VK_OEM_1 = 0xBA;       // ;:
inline constexpr int VK_OEM_PLUS = 0xBB;    // =+
inline constexpr int VK_OEM_COMMA = 0xBC;   // ,<
inline constexpr int VK_OEM_MINUS = 0xBD;   // -_
inline constexpr int VK_OEM_PERIOD = 0xBE;  // .>
inline constexpr int VK_OEM_2 = 0xBF;       // /?
inline constexpr int VK_OEM_3 = 0xC0;       // `~
inline constexpr int VK_OEM_4 = 0xDB;       // [{
inline constexpr int VK_OEM_5 = 0xDC;       // \|
inline constexpr int VK_OEM_6 = 0xDD;       // ]}
inline constexpr int VK_OEM_7 = 0xDE;       // '"
// A key the input method consumed; its text follows as characters.
inline constexpr int VK_PROCESSKEY = 0xE5;

}  // namespace orvane::winsys
