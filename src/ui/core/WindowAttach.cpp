// Attaching a toolkit window to a window of the window system, its theme, and finding its
// controls by ID.
#include <algorithm>
#include <charconv>

#include "platform/winsys/Window.h"
#include "platform/winsys/WindowSystem.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/SkinSource.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

using namespace winsys;

namespace {

// Leading spaces are skipped, and from_chars stops at the first non-digit: " 12px" gives 12, while
// text that is no number, or that overflows, leaves 0.
int ParseInt(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Calls the window object behind `object` (its handle), or the default handling once it is gone.
std::intptr_t WindowMethod(OrvWord object, OrvWord window, std::uint32_t message, std::uintptr_t wParam,
                           std::intptr_t lParam) {
    // Only the object still bound to this very window handles the message; a handle whose object
    // is gone, or one now bound to another window, falls to the default handling.
    const WindowId hwnd = WindowId::FromParam(window);
    UiWindow* target = UiWindow::FromHandle(UiWindowHandle::FromParam(object));
    if (target && target->Hwnd() == hwnd) return target->WindowProc(message, wParam, lParam);
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// The default theme's own pack: loading it again would give the same parts and pixels.
bool IsDefaultThemePack(std::span<const std::uint8_t> data, std::span<const std::uint8_t> password) {
    // The default pack is kept only when it needed no password, so a pack given with a password
    // never counts as the default.
    const std::vector<std::uint8_t>& pack = UiToolkitDefaults().defaultThemePack;
    return password.empty() && !pack.empty() && std::ranges::equal(data, pack);
}

}  // namespace

// Reads a comma-separated list of integers and skips blank items, so "1, 2,,3" gives {1,2,3};
// without a skin, or with an empty value, the list is empty.
std::vector<std::int32_t> ReadThemeIntList(const SkinSource* skin, std::string_view part,
                                           std::string_view key) {
    std::vector<std::int32_t> values;
    if (!skin) return values;
    const std::string text = skin->Text(part, key);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view item = rest.substr(0, comma);
        if (item.find_first_not_of(' ') != std::string_view::npos) values.push_back(ParseInt(item));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return values;
}

std::string_view UiWindow::ShadowPart() const {
    // An owned window uses the sub-window shadow part.
    return f_.hwnd && GetOwner(f_.hwnd) ? "SysShadow.SubWnd" : "SysShadow.HostWnd";
}

bool UiWindow::Bind(WindowId hwnd, bool throughRuntime) {
    if (!IsWindow(hwnd) || !IsWindowOfCurrentThread(hwnd)) return false;
    f_.hwnd = hwnd;
    f_.selfRef = handle_;
    // A fresh event table on every bind, so handlers from an earlier binding are dropped.
    f_.eventTable = std::make_unique<EventTable>();
    // Set before the procedure is swapped, so FromHwnd finds this object from the first routed
    // message on.
    SetProp(hwnd, kWindowObjectProperty, handle_.ToParam());
    winsys::WindowProc proc;
    // The runtime's thunk when it can make one; an empty procedure falls through to the local
    // routing.
    if (throughRuntime) proc = DllMakeWindowProc(handle_.ToParam(), &WindowMethod);
    if (!proc) {
        // Without the runtime the same routing runs from here.
        const UiWindowHandle self = handle_;
        proc = [self](WindowId window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
            return WindowMethod(self.ToParam(), window.ToParam(), message, wParam, lParam);
        };
    }
    // Cleared so that a window bound again after a destroy counts as live.
    f_.destroyed = 0;
    // The replaced procedure is kept for CallPrevious.
    f_.previousProc = SetWindowProc(hwnd, std::move(proc));
    return true;
}

bool UiWindow::Attach(WindowId hwnd, const AttachArgs& args) {
    if (!IsWindow(hwnd) || !IsWindowOfCurrentThread(hwnd)) return false;
    // Attaching again to the same live window is refused; a different window first tears down the
    // current binding.
    if (f_.hwnd == hwnd && !f_.destroyed) return false;
    if (f_.hwnd && !f_.destroyed) HandleDestroy();

    const UiWindow* parent = args.parent ? FromHwnd(args.parent) : nullptr;
    // The alpha given is used, else the parent's, else -1 (not layered).
    const std::int32_t alpha = args.alpha ? *args.alpha : parent ? parent->f_.alpha : -1;
    f_.parentHwnd = args.parent;

    std::uint32_t style = GetWindowStyle(hwnd) & ~(WS_VISIBLE | WS_MINIMIZE | WS_MAXIMIZE);
    // kCaptionDefault asks for the flags to be derived: a window with a maximise box and no
    // minimise box gets 1|2|4|8 = 15.
    std::uint32_t flags = args.captionFlags.value_or(kCaptionDefault);
    if (flags != 0) style |= WS_SYSMENU;
    if (flags & kCaptionDefault) {
        flags |= kCaptionIcon | kCaptionTitle | kCaptionClose;
        if (style & WS_MAXIMIZEBOX) flags |= kCaptionMax;
        if (style & WS_MINIMIZEBOX) flags |= kCaptionMin;
    }
    // The derive marker itself is never stored.
    f_.captionFlags = flags & ~kCaptionDefault;
    f_.alpha = alpha;
    f_.backgroundFill = args.backgroundFill;
    // The glass flag mattered only to two old desktop compositors; none of them exists here.
    f_.aero = 0;
    f_.backgroundGrid = args.backgroundGrid;
    f_.sizable = (style & WS_THICKFRAME) ? 1 : 0;
    f_.draggable = args.draggable ? 1 : 0;
    // A radius of -1 is filled in later by SetTheme from the theme's rectround.
    f_.cornerRadius = args.cornerRadius ? *args.cornerRadius : parent ? parent->f_.cornerRadius : -1;

    style |= WS_POPUP;
    // The system frame and border are removed; the thick frame returns only for a sizable window,
    // and the minimise and maximise boxes stay only where matching caption buttons exist.
    style &= ~(WS_THICKFRAME | WS_DLGFRAME | WS_BORDER);
    if (!(f_.captionFlags & kCaptionMin)) style &= ~WS_MINIMIZEBOX;
    if (!(f_.captionFlags & kCaptionMax)) style &= ~WS_MAXIMIZEBOX;
    if (f_.captionFlags == 0) style &= ~WS_SYSMENU;
    if (f_.sizable) style |= WS_THICKFRAME;
    SetWindowStyle(hwnd, style);
    std::uint32_t exStyle = GetWindowExStyle(hwnd);
    // The layered style is added only when an alpha is in force; it is never cleared here.
    if (alpha != -1) SetWindowExStyle(hwnd, exStyle | WS_EX_LAYERED);

    const winsys::Rect rect = GetWindowRect(hwnd);
    // The size comes from the window rectangle, not from the client rectangle as it does in
    // BindToWindow.
    f_.size = {rect.Width(), rect.Height()};
    if (!Bind(hwnd, true)) return false;
    // Updates stay off through the theme, caption and background steps below, and Attach leaves
    // them off.
    f_.updatesEnabled = 0;
    ResizeBuffers(rect.Width(), rect.Height());
    // The parent's theme is shared when there is a parent, and it is applied without a redraw.
    SetTheme(args.theme, args.themePassword, args.borderColors, false, parent ? parent->f_.themeHandle : 0);
    CreateCaption();
    // Mode -1 paints only the background.
    SetBackground(args.backgroundImage, args.backgroundColor, -1);
    return true;
}

bool UiWindow::SetTheme(std::span<const std::uint8_t> data, std::span<const std::uint8_t> password,
                        std::optional<std::vector<std::uint32_t>> borderColors, bool redraw,
                        std::intptr_t shareTheme) {
    const std::intptr_t defaultTheme = UiToolkitDefaults().defaultThemeHandle;
    // The previous theme is released unless it is the default one.
    if (f_.themeHandle && f_.themeHandle != defaultTheme) DllReleaseTheme(f_.themeHandle);
    f_.themeHandle = 0;
    if (shareTheme) {
        f_.themeHandle = shareTheme;
        // Sharing registers the handle again for this window.
        DllRegisterTheme(shareTheme);
    } else if (!data.empty() && !IsDefaultThemePack(data, password)) {
        // A load that returns 0 falls through to the default theme below.
        f_.themeHandle = DllLoadTheme(data, password);
    }
    if (!f_.themeHandle) {
        // No data, or data that is no theme pack: the window wears the default theme.
        f_.themeHandle = defaultTheme;
        if (defaultTheme) DllRegisterTheme(defaultTheme);
    }

    const SkinSource* skin = SkinFor(f_.themeHandle);
    const std::string_view part = ShadowPart();
    // The old content size is taken before the margins change, because the maximised branch needs
    // it.
    const int oldWidth = f_.contentRect.right - f_.contentRect.left;
    const int oldHeight = f_.contentRect.bottom - f_.contentRect.top;
    Edges m;
    // The margin rectangle's x, y, width and height are read as the left, top, right and bottom
    // edges.
    if (const auto margin = skin ? skin->Rect(part, "margin") : std::nullopt)
        m = {margin->x, margin->y, margin->width, margin->height};
    f_.shadowMargins = m;
    f_.contentRect = {m.left, m.top, f_.size.width + m.right, f_.size.height + m.bottom};
    // Filled in only while unset (-1), so a radius from Attach or from the parent wins over the
    // theme's.
    if (f_.cornerRadius == -1) f_.cornerRadius = skin ? ParseInt(skin->Text(part, "rectround")) : 0;
    // A list passed in replaces the theme's crborder list, and borderEnabled then follows whether
    // the list in use is empty.
    if (borderColors) {
        f_.borderColors = std::move(*borderColors);
    } else {
        f_.borderColors.clear();
        for (std::int32_t c : ReadThemeIntList(skin, part, "crborder"))
            f_.borderColors.push_back(static_cast<std::uint32_t>(c));
    }
    f_.borderEnabled = f_.borderColors.empty() ? 0 : 1;
    f_.captionHeight = skin ? ParseInt(skin->Text(part, "cycaption")) : 0;
    SetRegion();
    // Centres a 16-pixel icon in the caption: a caption height of 30 gives (30-16)/2 = 7, and a
    // height below 16 gives 0.
    f_.iconOffset = f_.captionFlags ? (std::max(f_.captionHeight, 16) - 16) / 2 : 0;
    f_.captionButtonOffset = skin ? gfx::Point{ParseInt(skin->Text("SysButton", "offsetright")),
                                               ParseInt(skin->Text("SysButton", "top"))}
                                  : gfx::Point{};
    // Attach stops here: it composes later, through SetBackground.
    if (!redraw) return true;

    const UiWindowHandle self = handle_;
    f_.updatesEnabled = 0;
    for (CaptionButtonEntry& entry : f_.captionButtons)
        if (entry.control) SendToControl(entry.control->GetHandle(), UIM_SKIN_CHANGED, 0, self.ToParam());
    // Handles are collected before any message is sent, because a handler may destroy controls or
    // the window itself; Alive checks this object afterwards.
    std::vector<ControlHandle> roots;
    for (UiControl* c = f_.firstControl; c; c = c->Fields().nextSibling) roots.push_back(c->GetHandle());
    for (ControlHandle root : roots) SendToControl(root, UIM_ANCHOR_LAYOUT, 0, 0);
    if (!Alive(this, self)) return true;
    if (IsZoomed(f_.hwnd)) {
        // Still covering the work area, with the new margins outside it.
        const winsys::Rect work = GetWorkArea();
        // Example: work area left 0, margins {8,8,-8,-8}, old content width 1920 gives x = -9 and
        // width 1920+8+8+2 = 1938.
        MoveWindow(f_.hwnd, work.left - m.left - 1, work.top - m.top - 1, oldWidth + m.left - m.right + 2,
                   oldHeight + m.top - m.bottom + 2, true);
    } else {
        // Repaints with mode -2, so every control repaints, while the current colour is kept.
        SetBackground({}, f_.backgroundColor, -2);
    }
    // The region is applied only if the object survived the relayout.
    if (Alive(this, self)) ApplyRegion();
    return true;
}

UiControl* UiWindow::FindControlById(std::int32_t id) const {
    if (id == 0) return nullptr;
    // Each control, then its children from the last back, then its previous sibling.
    auto search = [id](auto& self, UiControl* from) -> UiControl* {
        for (UiControl* c = from; c; c = c->Fields().prevSibling) {
            if (c->Fields().id == id) return c;
            if (UiControl* found = self(self, c->Fields().lastChild)) return found;
        }
        return nullptr;
    };
    // Later siblings and their subtrees are searched before earlier ones, so when IDs repeat, the
    // match nearest the end of the list is returned.
    return search(search, f_.lastControl);
}

bool UiWindow::SetEventById(std::int32_t id, std::uint32_t message, EventHandler handler) {
    UiControl* control = FindControlById(id);
    // False when no control has the ID or the control refuses the binding.
    return control && control->BindEvent(message, std::move(handler));
}

UiControl* FindControlInWindow(WindowId window, std::int32_t id) {
    // Window 0 returns none without a lookup, and a window with no object bound to it also returns
    // none.
    const UiWindow* object = window ? UiWindow::FromHwnd(window) : nullptr;
    return object ? object->FindControlById(id) : nullptr;
}

}  // namespace orvane
