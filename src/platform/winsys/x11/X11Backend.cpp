// The X11 backend: connection, windows, presentation, cursors, grabs and focus.
#include "platform/winsys/x11/X11Backend.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xfixes.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <clocale>
#include <cstring>
#include <thread>

#include "platform/winsys/Constants.h"
#include "platform/winsys/x11/CursorLibrary.h"
#include "platform/winsys/x11/EarlyReplies.h"
#include "platform/winsys/x11/FixesLibrary.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/X11BackendImpl.h"

namespace orvane::winsys {

std::shared_ptr<Backend> OpenX11Backend(const char* displayName) {
    static std::once_flag once;
    std::call_once(once, [] {
        XInitThreads();
        // The input method works in the user's character set.
        if (const char* current = std::setlocale(LC_CTYPE, nullptr);
            current && std::strcmp(current, "C") == 0)
            std::setlocale(LC_CTYPE, "");
        x11::InstallErrorHandler();
    });
    Display* display = XOpenDisplay(displayName);
    if (!display) return nullptr;
    auto backend = std::make_shared<x11::X11Backend>(display);
    if (!backend->Init()) return nullptr;
    return backend;
}

}  // namespace orvane::winsys

namespace orvane::winsys::x11 {

namespace {

constexpr long kWindowEvents = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask |
                               ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask |
                               LeaveWindowMask | FocusChangeMask | PropertyChangeMask;

// _NET_WM_STATE client-message actions and _NET_WM_MOVERESIZE directions.
constexpr long kStateRemove = 0;
constexpr long kStateAdd = 1;
constexpr long kMoveResizeMove = 8;

// The most items of the work area read: four per desktop.
constexpr long kMaxWorkAreaItems = 4096;

// The popups that take the pointer and keyboard (menus, drop-downs) and tooltips float above
// everything, outside the window manager's care.
bool IsFloating(std::uint32_t exStyle) {
    return (exStyle & WS_EX_TOPMOST) && (exStyle & WS_EX_TOOLWINDOW);
}

std::vector<unsigned long> IconProperty(const winsys::Picture& picture) {
    std::vector<unsigned long> data;
    data.push_back(static_cast<unsigned long>(picture.width));
    data.push_back(static_cast<unsigned long>(picture.height));
    for (std::uint32_t p : picture.pixels) {
        // The property holds straight (not premultiplied) colours.
        const std::uint32_t a = p >> 24;
        std::uint32_t out = a << 24;
        for (int shift = 0; shift < 24; shift += 8) {
            const std::uint32_t c = (p >> shift) & 0xFF;
            out |= (a ? std::min<std::uint32_t>(255, (c * 255 + a / 2) / a) : 0) << shift;
        }
        data.push_back(out);
    }
    return data;
}

const char* CursorName(SystemCursor cursor) {
    switch (cursor) {
        case SystemCursor::Arrow:
            return "left_ptr";
        case SystemCursor::IBeam:
            return "xterm";
        case SystemCursor::Wait:
            return "watch";
        case SystemCursor::Cross:
            return "crosshair";
        case SystemCursor::Hand:
            return "hand2";
        case SystemCursor::SizeWE:
            return "sb_h_double_arrow";
        case SystemCursor::SizeNS:
            return "sb_v_double_arrow";
        case SystemCursor::SizeNWSE:
            return "bottom_right_corner";
        case SystemCursor::SizeNESW:
            return "bottom_left_corner";
        case SystemCursor::SizeAll:
            return "fleur";
        case SystemCursor::No:
            return "X_cursor";
        case SystemCursor::Help:
            return "question_arrow";
    }
    return "left_ptr";
}

unsigned int FontCursorLook(SystemCursor cursor) {
    switch (cursor) {
        case SystemCursor::IBeam:
            return XC_xterm;
        case SystemCursor::Wait:
            return XC_watch;
        case SystemCursor::Cross:
            return XC_crosshair;
        case SystemCursor::Hand:
            return XC_hand2;
        case SystemCursor::SizeWE:
            return XC_sb_h_double_arrow;
        case SystemCursor::SizeNS:
            return XC_sb_v_double_arrow;
        case SystemCursor::SizeNWSE:
            return XC_bottom_right_corner;
        case SystemCursor::SizeNESW:
            return XC_bottom_left_corner;
        case SystemCursor::SizeAll:
            return XC_fleur;
        case SystemCursor::No:
            return XC_X_cursor;
        case SystemCursor::Help:
            return XC_question_arrow;
        default:
            return XC_left_ptr;
    }
}

long MoveResizeDirection(SizeEdge edge) {
    switch (edge) {
        case SizeEdge::TopLeft:
            return 0;
        case SizeEdge::Top:
            return 1;
        case SizeEdge::TopRight:
            return 2;
        case SizeEdge::Right:
            return 3;
        case SizeEdge::BottomRight:
            return 4;
        case SizeEdge::Bottom:
            return 5;
        case SizeEdge::BottomLeft:
            return 6;
        case SizeEdge::Left:
            return 7;
        default:
            return kMoveResizeMove;
    }
}

}  // namespace

X11Backend::X11Backend(Display* display) : display_(display) {}

X11Backend::~X11Backend() {
    std::lock_guard lock(mutex_);
    for (auto& [id, w] : windows_) {
        if (w->ic) XDestroyIC(w->ic);
        w->image.Release();
        if (w->gc) XFreeGC(display_, w->gc);
        XDestroyWindow(display_, w->xwin);
    }
    for (auto& [id, tray] : trays_) XDestroyWindow(display_, tray.xwin);
    for (auto& [id, cursor] : cursors_) XFreeCursor(display_, cursor);
    if (blankCursor_) XFreeCursor(display_, blankCursor_);
    if (inputMethod_) XCloseIM(inputMethod_);
    if (helper_) XDestroyWindow(display_, helper_);
    XCloseDisplay(display_);
}

bool X11Backend::Init() {
    std::lock_guard lock(mutex_);
    screen_ = DefaultScreen(display_);
    root_ = RootWindow(display_, screen_);
    XVisualInfo info;
    if (XMatchVisualInfo(display_, screen_, 32, TrueColor, &info)) {
        visual_ = info.visual;
        depth_ = 32;
        colormap_ = XCreateColormap(display_, root_, visual_, AllocNone);
    } else {
        visual_ = DefaultVisual(display_, screen_);
        depth_ = DefaultDepth(display_, screen_);
        colormap_ = DefaultColormap(display_, screen_);
    }
    atoms_.Intern(display_, screen_);
    // The SHAPE extension, the compositing manager and the work area are asked about ahead of the
    // window manager's check, whose answer brings theirs along: one round trip for them all.
    int shapeRequestCode = 0;
    Window compositingManager = None;
    std::vector<long> areas, desktop;
    {
        EarlyReplies early(display_);
        early.QueryExtension("SHAPE", &shapeRequestCode);
        // Whether a compositing manager comes or goes is watched from the first idle moment on.
        early.GetSelectionOwner(atoms_.compositingManager, &compositingManager);
        // Read after the root's changes are asked for: a later one makes it read again.
        XSelectInput(display_, root_, PropertyChangeMask);
        early.GetProperty32(root_, atoms_.netWorkarea, XA_CARDINAL, kMaxWorkAreaItems, &areas);
        early.GetProperty32(root_, atoms_.netCurrentDesktop, XA_CARDINAL, 1, &desktop);
        DetectWindowManager();
    }
    shape_.UseRequestCode(shapeRequestCode);
    compositing_ = compositingManager != None;
    workArea_ = WorkAreaFrom(areas, desktop);
    XSetWindowAttributes attributes{};
    attributes.event_mask = PropertyChangeMask;
    helper_ = XCreateWindow(display_, root_, -10, -10, 1, 1, 0, 0, InputOnly, CopyFromParent, CWEventMask,
                            &attributes);
    // A window's frames go through the connection until its image is shared, and a whole one
    // (1.4 MB at 800 x 430) is many times the socket's usual buffer: with room for it the upload
    // returns at once and the server takes it in while the program goes on, instead of the
    // program stopping each time the buffer fills. The system caps what it grants.
    constexpr int kSendBuffer = 1 << 20;  // doubled by the system for its own bookkeeping
    setsockopt(ConnectionNumber(display_), SOL_SOCKET, SO_SNDBUF, &kSendBuffer, sizeof kSendBuffer);
    XFlush(display_);
    return true;
}

void X11Backend::SetUpAtFirstIdle() {
    firstIdleSetUp_ = true;
    // Asked here rather than at start: nothing before the first idle moment uses it.
    hasShm_ = XShmQueryExtension(display_);
    WatchCompositingManager();
    MakeAutoRepeatDetectable();
    for (auto& [id, w] : windows_) {
        if (!w->heldCursor) continue;
        XDefineCursor(display_, w->xwin, CursorFor(w->heldCursor->first, w->heldCursor->second));
        w->heldCursor.reset();
    }
    XFlush(display_);
}

void X11Backend::WatchCompositingManager() {
    // Without the library, as without the extension, the manager found at the start is kept.
    const FixesLibrary* fixes = LoadFixesLibrary();
    int eventBase, errorBase;
    if (!fixes || !fixes->queryExtension(display_, &eventBase, &errorBase)) return;
    fixesEventBase_ = eventBase;
    fixes->selectSelectionInput(display_, root_, atoms_.compositingManager,
                                XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                    XFixesSelectionClientCloseNotifyMask);
    // A manager that came or went since the start sent no notice: asked again, now that every
    // later change is reported.
    const bool now = XGetSelectionOwner(display_, atoms_.compositingManager) != None;
    if (now == compositing_) return;
    compositing_ = now;
    RepresentLayered();
}

void X11Backend::MakeAutoRepeatDetectable() {
    if (autoRepeatDetectable_) return;
    autoRepeatDetectable_ = true;
    // A held key then repeats as presses alone, without a release before each.
    Bool supported = False;
    XkbSetDetectableAutoRepeat(display_, True, &supported);
}

void X11Backend::Idle() {
    std::lock_guard lock(mutex_);
    if (!firstIdleSetUp_) SetUpAtFirstIdle();
    // A presented window's image moves into memory shared with the server while nothing waits:
    // making the segment (which the server maps as well) costs more than a first frame sent
    // through the connection, and every later frame then goes without that copy.
    if (hasShm_)
        for (auto& [id, w] : windows_)
            if (w->presented && w->image.valid()) w->image.Share();
    if (!inputMethodWanted_ || inputMethodOpened_) return;
    if (std::ranges::any_of(windows_, [](const auto& entry) { return entry.second->presented; }))
        OpenInputMethod();
}

int X11Backend::EventFd() const {
    return ConnectionNumber(display_);
}

bool X11Backend::Compositing() {
    std::lock_guard lock(mutex_);
    return compositing_;
}

bool X11Backend::SharesImage(WindowId window) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    return w && w->image.shared();
}

Window X11Backend::NativeHandle(WindowId window) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    return w ? w->xwin : None;
}

NativeWindow* X11Backend::Find(WindowId window) {
    auto found = windows_.find(window);
    return found == windows_.end() ? nullptr : found->second.get();
}

NativeWindow* X11Backend::FindX(Window xwin) {
    auto found = byX_.find(xwin);
    return found == byX_.end() ? nullptr : Find(found->second);
}

bool X11Backend::IsGrabbingPopup(const NativeWindow& w) const {
    return w.overrideRedirect && w.owner && !(w.exStyle & WS_EX_NOACTIVATE);
}

void X11Backend::DetectWindowManager() {
    windowManager_ = false;
    managerMoveResize_ = false;
    auto readWindow = [&](Window from) -> Window {
        const auto items = ReadProperty32(display_, from, atoms_.netSupportingWmCheck, XA_WINDOW, 1);
        return items.size() != 1 ? None : static_cast<Window>(items[0]);
    };
    // The window the root names may be gone: reading it then fails, names nothing, and its error
    // is ignored as every error outside a trap is, without the three round trips of a trap.
    const Window check = readWindow(root_);
    if (check == None) return;
    windowManager_ = readWindow(check) == check;
    if (!windowManager_) return;
    for (long supported : ReadProperty32(display_, root_, atoms_.netSupported, XA_ATOM, 4096))
        if (static_cast<Atom>(supported) == atoms_.netWmMoveResize) managerMoveResize_ = true;
}

bool X11Backend::CreateWindow(const NativeWindowParams& params) {
    std::lock_guard lock(mutex_);
    auto w = std::make_unique<NativeWindow>();
    w->id = params.id;
    w->owner = params.owner;
    w->rect = params.rect;
    w->style = params.style;
    w->exStyle = params.exStyle;
    w->overrideRedirect = IsFloating(params.exStyle);
    XSetWindowAttributes attributes{};
    attributes.colormap = colormap_;
    attributes.border_pixel = 0;
    attributes.background_pixmap = None;
    attributes.override_redirect = w->overrideRedirect;
    attributes.event_mask = kWindowEvents;
    w->xwin = XCreateWindow(
        display_, root_, params.rect.left, params.rect.top,
        static_cast<unsigned>(std::max(1, params.rect.Width())),
        static_cast<unsigned>(std::max(1, params.rect.Height())), 0, depth_, InputOutput, visual_,
        CWColormap | CWBorderPixel | CWBackPixmap | CWOverrideRedirect | CWEventMask, &attributes);
    if (!w->xwin) return false;
    w->gc = XCreateGC(display_, w->xwin, 0, nullptr);
    WriteWindowProperties(*w, params.title);
    CreateInputContext(*w);
    byX_[w->xwin] = w->id;
    windows_[w->id] = std::move(w);
    XFlush(display_);
    return true;
}

void X11Backend::WriteWindowProperties(NativeWindow& w, const std::string& title) {
    XClassHint classHint{const_cast<char*>("orvane"), const_cast<char*>("Orvane")};
    XSetClassHint(display_, w.xwin, &classHint);
    Atom protocols[] = {atoms_.wmDeleteWindow, atoms_.netWmPing};
    XSetWMProtocols(display_, w.xwin, protocols, 2);
    const long pid = getpid();
    XChangeProperty(display_, w.xwin, atoms_.netWmPid, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&pid), 1);
    // No decorations: the toolkit draws its own caption and border.
    const long motif[5] = {2, 0, 0, 0, 0};
    XChangeProperty(display_, w.xwin, atoms_.motifWmHints, atoms_.motifWmHints, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(motif), 5);
    XChangeProperty(display_, w.xwin, atoms_.netWmName, atoms_.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    XChangeProperty(display_, w.xwin, XA_WM_NAME, atoms_.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(title.data()), static_cast<int>(title.size()));
    const Atom type = (w.exStyle & WS_EX_TOPMOST) && (w.exStyle & WS_EX_TOOLWINDOW)
                          ? (w.owner ? atoms_.typePopupMenu : atoms_.typeTooltip)
                      : (w.exStyle & WS_EX_TOOLWINDOW) ? atoms_.typeUtility
                                                       : atoms_.typeNormal;
    XChangeProperty(display_, w.xwin, atoms_.netWmWindowType, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&type), 1);
    if (NativeWindow* owner = Find(w.owner)) XSetTransientForHint(display_, w.xwin, owner->xwin);
    WriteNetState(w);
    WriteSizeHints(w);
}

void X11Backend::WriteNetState(NativeWindow& w) {
    std::vector<Atom> states;
    // Owned windows and tool windows stay out of the taskbar unless asked to show there.
    if (!(w.exStyle & WS_EX_APPWINDOW) && (w.owner || (w.exStyle & WS_EX_TOOLWINDOW))) {
        states.push_back(atoms_.stateSkipTaskbar);
        states.push_back(atoms_.stateSkipPager);
    }
    if (w.exStyle & WS_EX_TOPMOST) states.push_back(atoms_.stateAbove);
    XChangeProperty(display_, w.xwin, atoms_.netWmState, XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(states.data()), static_cast<int>(states.size()));
}

void X11Backend::ChangeNetState(NativeWindow& w, Atom state, bool on) {
    if (!w.mapped || w.overrideRedirect || !windowManager_) {
        WriteNetState(w);
        return;
    }
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w.xwin;
    event.xclient.message_type = atoms_.netWmState;
    event.xclient.format = 32;
    event.xclient.data.l[0] = on ? kStateAdd : kStateRemove;
    event.xclient.data.l[1] = static_cast<long>(state);
    event.xclient.data.l[3] = 1;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

void X11Backend::WriteSizeHints(NativeWindow& w) {
    XSizeHints hints{};
    hints.flags = USPosition | PPosition | USSize | PSize;
    hints.x = w.rect.left;
    hints.y = w.rect.top;
    hints.width = std::max(1, w.rect.Width());
    hints.height = std::max(1, w.rect.Height());
    if (!(w.style & WS_THICKFRAME)) {
        // Not resizable: the window manager keeps the size the program gives.
        hints.flags |= PMinSize | PMaxSize;
        hints.min_width = hints.max_width = hints.width;
        hints.min_height = hints.max_height = hints.height;
    } else {
        if (w.minSize.width > 0 || w.minSize.height > 0) {
            hints.flags |= PMinSize;
            hints.min_width = std::max(1, w.minSize.width);
            hints.min_height = std::max(1, w.minSize.height);
        }
        if (w.maxSize.width > 0 && w.maxSize.height > 0) {
            hints.flags |= PMaxSize;
            hints.max_width = w.maxSize.width;
            hints.max_height = w.maxSize.height;
        }
    }
    XSetWMNormalHints(display_, w.xwin, &hints);
}

void X11Backend::OpenInputMethod() {
    if (inputMethodOpened_) return;
    inputMethodOpened_ = true;
    // Xlib reads its locale database here rather than at start: only the input method needs it.
    if (XSupportsLocale()) XSetLocaleModifiers("");
    inputMethod_ = XOpenIM(display_, nullptr, nullptr, nullptr);
    if (!inputMethod_) {
        // The user's input method is not running: Xlib's own, which composes with the locale's
        // Compose table and turns every keysym into text, still gives windows a context.
        XSetLocaleModifiers("@im=none");
        inputMethod_ = XOpenIM(display_, nullptr, nullptr, nullptr);
        XSetLocaleModifiers("");
    }
    if (inputMethod_) {
        XIMStyles* styles = nullptr;
        if (!XGetIMValues(inputMethod_, XNQueryInputStyle, &styles, nullptr) && styles) {
            // Composition at the caret when the input method offers it, else in its own window.
            for (XIMStyle wanted :
                 {XIMPreeditPosition | XIMStatusNothing, XIMPreeditNothing | XIMStatusNothing}) {
                for (unsigned short i = 0; i < styles->count_styles && !inputStyle_; ++i)
                    if (styles->supported_styles[i] == wanted) inputStyle_ = wanted;
                if (inputStyle_) break;
            }
            XFree(styles);
        }
        if (!inputStyle_) {
            XCloseIM(inputMethod_);
            inputMethod_ = nullptr;
        }
    }
    for (auto& [id, w] : windows_) {
        CreateInputContext(*w);
        if (w->ic && w->focused && w->inputMethodEnabled) XSetICFocus(w->ic);
    }
}

void X11Backend::CreateInputContext(NativeWindow& w) {
    if (!inputMethod_) return;
    if (inputStyle_ & XIMPreeditPosition) {
        XPoint spot = w.inputSpot;
        XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &spot, nullptr);
        w.ic = XCreateIC(inputMethod_, XNInputStyle, inputStyle_, XNClientWindow, w.xwin, XNFocusWindow,
                         w.xwin, XNPreeditAttributes, preedit, nullptr);
        XFree(preedit);
    } else {
        w.ic = XCreateIC(inputMethod_, XNInputStyle, inputStyle_, XNClientWindow, w.xwin, XNFocusWindow,
                         w.xwin, nullptr);
    }
    if (!w.ic) return;
    long filter = 0;
    if (!XGetICValues(w.ic, XNFilterEvents, &filter, nullptr) && filter)
        XSelectInput(display_, w.xwin, kWindowEvents | filter);
}

void X11Backend::DestroyWindow(WindowId window) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    std::erase(popups_, window);
    if (capture_ == window) capture_ = {};
    if (w->ic) XDestroyIC(w->ic);
    w->image.Release();
    XFreeGC(display_, w->gc);
    byX_.erase(w->xwin);
    if (grabbedPointer_ == w->xwin) grabbedPointer_ = None;
    if (grabbedKeyboard_ == w->xwin) grabbedKeyboard_ = None;
    XDestroyWindow(display_, w->xwin);
    windows_.erase(window);
    UpdateGrabs();
    XFlush(display_);
}

void X11Backend::SetGeometry(WindowId window, const Rect& screen) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    w->rect = screen;
    w->configureSerial = NextRequest(display_);
    WriteSizeHints(*w);
    XMoveResizeWindow(display_, w->xwin, screen.left, screen.top,
                      static_cast<unsigned>(std::max(1, screen.Width())),
                      static_cast<unsigned>(std::max(1, screen.Height())));
    XFlush(display_);
}

void X11Backend::SetVisible(WindowId window, bool visible, bool activate) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w || w->mapped == visible) return;
    w->mapped = visible;
    if (visible) {
        WriteSizeHints(*w);
        XMapRaised(display_, w->xwin);
        if (IsGrabbingPopup(*w)) popups_.push_back(window);
    } else {
        std::erase(popups_, window);
        if (w->overrideRedirect)
            XUnmapWindow(display_, w->xwin);
        else
            XWithdrawWindow(display_, w->xwin, screen_);
    }
    UpdateGrabs();
    XFlush(display_);
}

void X11Backend::SetMinimised(WindowId window, bool minimised) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w || w->minimised == minimised) return;
    w->minimised = minimised;
    if (minimised) {
        // Without a window manager nobody keeps an icon: the window is simply taken away.
        if (windowManager_ && !w->overrideRedirect)
            XIconifyWindow(display_, w->xwin, screen_);
        else
            XUnmapWindow(display_, w->xwin);
    } else if (w->mapped) {
        XMapRaised(display_, w->xwin);
    }
    XFlush(display_);
}

void X11Backend::SetTitle(WindowId window, const std::string& utf8) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    for (Atom property : {atoms_.netWmName, static_cast<Atom>(XA_WM_NAME)})
        XChangeProperty(display_, w->xwin, property, atoms_.utf8String, 8, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(utf8.data()), static_cast<int>(utf8.size()));
    XFlush(display_);
}

void X11Backend::SetIcons(WindowId window, const winsys::Picture* small, const winsys::Picture* big) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    std::vector<unsigned long> data;
    for (const winsys::Picture* picture : {small, big}) {
        if (!picture || picture->pixels.empty()) continue;
        auto part = IconProperty(*picture);
        data.insert(data.end(), part.begin(), part.end());
    }
    if (data.empty())
        XDeleteProperty(display_, w->xwin, atoms_.netWmIcon);
    else
        XChangeProperty(display_, w->xwin, atoms_.netWmIcon, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(data.data()), static_cast<int>(data.size()));
    XFlush(display_);
}

void X11Backend::SetStyles(WindowId window, std::uint32_t style, std::uint32_t exStyle) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    const bool topmostChanged = (w->exStyle ^ exStyle) & WS_EX_TOPMOST;
    w->style = style;
    w->exStyle = exStyle;
    // Whether the window manager looks after a window can change only while it is unmapped.
    if (!w->mapped && w->overrideRedirect != IsFloating(exStyle)) {
        w->overrideRedirect = IsFloating(exStyle);
        XSetWindowAttributes attributes{};
        attributes.override_redirect = w->overrideRedirect;
        XChangeWindowAttributes(display_, w->xwin, CWOverrideRedirect, &attributes);
    }
    if (topmostChanged)
        ChangeNetState(*w, atoms_.stateAbove, exStyle & WS_EX_TOPMOST);
    else if (!w->mapped)
        WriteNetState(*w);
    WriteSizeHints(*w);
    XFlush(display_);
}

void X11Backend::SetStacking(WindowId window, ZPlace place) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    switch (place) {
        case ZPlace::Bottom:
            XLowerWindow(display_, w->xwin);
            break;
        case ZPlace::Topmost:
            ChangeNetState(*w, atoms_.stateAbove, true);
            XRaiseWindow(display_, w->xwin);
            break;
        case ZPlace::NoTopmost:
            ChangeNetState(*w, atoms_.stateAbove, false);
            break;
        default:
            XRaiseWindow(display_, w->xwin);
            break;
    }
    XFlush(display_);
}

void X11Backend::SetSizeLimits(WindowId window, Size min, Size max) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    w->minSize = min;
    w->maxSize = max;
    WriteSizeHints(*w);
    XFlush(display_);
}

void X11Backend::Present(WindowId window, const PixelView& view, const Rect& area, bool perPixelAlpha) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    std::optional<std::vector<AlphaRun>> undoingRuns;
    if (!w || !PresentLocked(*w, view, area, perPixelAlpha, &undoingRuns)) return;
    // Kept to show it again when a compositing manager comes or goes, once the frame is on its way.
    // A whole frame's image is not asked for: it may still owe its plain parts.
    const Rect shown = Intersect(area, {0, 0, view.width, view.height});
    const bool whole = shown == Rect{0, 0, view.width, view.height};
    if (perPixelAlpha)
        w->kept.Keep(view, shown, whole ? nullptr : w->image.pixels(), w->image.stride(),
                     !ShowsTranslucency(), undoingRuns);
    else
        w->kept.Reset();
}

bool X11Backend::ShowsTranslucency() const {
    return compositing_ && depth_ == 32;
}

bool X11Backend::PresentLocked(NativeWindow& w, const PixelView& view, const Rect& area, bool perPixelAlpha,
                               std::optional<std::vector<AlphaRun>>* undoingRuns) {
    if (!w.image.Resize(display_, visual_, depth_, view.width, view.height)) return false;
    const Rect whole{0, 0, view.width, view.height};
    const Rect shown = Intersect(area, whole);
    // Only a compositing manager shows per-pixel alpha; otherwise the picture is made opaque and
    // its outline comes from its alpha.
    const bool translucent = perPixelAlpha && ShowsTranslucency();
    std::vector<AlphaRun> runs;
    bool runsUndo = false;
    if (undoingRuns && perPixelAlpha && !translucent && shown == whole) {
        // The alpha and the plain tiles are read on the way, for the outline, the kept picture and
        // the upload.
        runsUndo = w.image.FlattenWhole(view, runs, KeptPicture::MaxRuns({view.width, view.height}));
    } else {
        CopyPixels(view, shown, w.image.pixels(), w.image.stride(), !translucent);
    }
    if (perPixelAlpha && !translucent && shape_.available()) {
        const Region outline =
            runsUndo ? OutlineFromRuns(runs, view.width, view.height) : OutlineFromAlpha(view);
        ApplyShape(w, &outline);
        w.alphaShape = true;
    } else if (w.alphaShape) {
        w.alphaShape = false;
        ApplyShape(w, w.explicitShape ? &*w.explicitShape : nullptr);
    }
    w.presented = true;
    if (shown == whole) w.wholePutSerial = NextRequest(display_);
    w.image.Put(w.xwin, w.gc, shown);
    if (runsUndo) *undoingRuns = std::move(runs);
    return true;
}

void X11Backend::RepresentLayered() {
    for (auto& [id, w] : windows_) {
        if (w->kept.empty()) continue;
        const Size size = w->kept.size();
        const PixelBuffer picture = w->kept.Picture(w->image.pixels(), w->image.stride());
        const PixelView view{picture.get(), size.width, size.height, size.width};
        const Rect whole{0, 0, size.width, size.height};
        std::optional<std::vector<AlphaRun>> undoingRuns;
        if (PresentLocked(*w, view, whole, true, &undoingRuns))
            w->kept.Keep(view, whole, nullptr, w->image.stride(), !ShowsTranslucency(), undoingRuns);
    }
}

bool X11Backend::SetOpacity(WindowId window, double opacity) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w || !compositing_) return false;
    static const Atom opacityAtom = XInternAtom(display_, "_NET_WM_WINDOW_OPACITY", False);
    const unsigned long value = static_cast<unsigned long>(opacity * 0xFFFFFFFFu);
    XChangeProperty(display_, w->xwin, opacityAtom, XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&value), 1);
    XFlush(display_);
    return true;
}

void X11Backend::SetShape(WindowId window, const Region* region) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    if (region)
        w->explicitShape = *region;
    else
        w->explicitShape.reset();
    if (!w->alphaShape) ApplyShape(*w, region);
    XFlush(display_);
}

void X11Backend::ApplyShape(NativeWindow& w, const Region* region) {
    if (!shape_.available()) return;
    // Every new shape costs the server a repaint of the window: an unchanged one is not sent.
    if (region ? w.appliedShape == *region : !w.appliedShape) return;
    if (region)
        w.appliedShape = *region;
    else
        w.appliedShape.reset();
    if (!region) {
        shape_.ClearOutline(display_, w.xwin);
        return;
    }
    std::vector<XRectangle> rects;
    rects.reserve(region->size());
    for (const Rect& r : *region) {
        if (r.IsEmpty()) continue;
        rects.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                         static_cast<unsigned short>(r.Width()), static_cast<unsigned short>(r.Height())});
    }
    shape_.SetOutline(display_, w.xwin, rects);
}

Cursor X11Backend::CursorFor(CursorId id, const CursorLook& shape) {
    if (auto found = cursors_.find(id); found != cursors_.end()) return found->second;
    Cursor cursor = None;
    // Without libXcursor a system cursor is the server's plain one, and a picture makes none: the
    // window shows its parent's.
    if (shape.system) {
        if (const CursorLibrary* xcursor = LoadCursorLibrary())
            cursor = xcursor->libraryLoadCursor(display_, CursorName(*shape.system));
        if (!cursor) cursor = XCreateFontCursor(display_, FontCursorLook(*shape.system));
    } else if (!shape.picture.pixels.empty()) {
        const CursorLibrary* xcursor = LoadCursorLibrary();
        XcursorImage* image =
            xcursor ? xcursor->imageCreate(shape.picture.width, shape.picture.height) : nullptr;
        if (image) {
            image->xhot = static_cast<XcursorDim>(std::clamp(shape.hotSpot.x, 0, shape.picture.width - 1));
            image->yhot = static_cast<XcursorDim>(std::clamp(shape.hotSpot.y, 0, shape.picture.height - 1));
            std::memcpy(image->pixels, shape.picture.pixels.data(),
                        shape.picture.pixels.size() * sizeof(XcursorPixel));
            cursor = xcursor->imageLoadCursor(display_, image);
            xcursor->imageDestroy(image);
        }
    } else {
        // No cursor at all: an empty one.
        if (!blankCursor_) {
            const char none = 0;
            Pixmap pixmap = XCreateBitmapFromData(display_, root_, &none, 1, 1);
            XColor black{};
            blankCursor_ = XCreatePixmapCursor(display_, pixmap, pixmap, &black, &black, 0, 0);
            XFreePixmap(display_, pixmap);
        }
        return blankCursor_;
    }
    if (cursor) cursors_[id] = cursor;
    return cursor;
}

void X11Backend::SetCursor(WindowId window, CursorId id, const CursorLook& shape) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    // A cursor is made from the theme's files with several round trips: the pointer's look waits
    // for the first idle moment, after the first frame, unless it is made already.
    if (!firstIdleSetUp_ && !cursors_.contains(id)) {
        w->heldCursor.emplace(id, shape);
        return;
    }
    w->heldCursor.reset();
    XDefineCursor(display_, w->xwin, CursorFor(id, shape));
    XFlush(display_);
}

Point X11Backend::CursorPos() {
    std::lock_guard lock(mutex_);
    Window rootReturn, child;
    int rootX = 0, rootY = 0, x, y;
    unsigned int mask;
    XQueryPointer(display_, root_, &rootReturn, &child, &rootX, &rootY, &x, &y, &mask);
    return {rootX, rootY};
}

Rect X11Backend::WorkArea() {
    std::lock_guard lock(mutex_);
    if (workArea_) return *workArea_;
    // Without any areas (no window manager publishes them), which desktop is current does not
    // matter and is not asked: a round trip less.
    const auto areas = ReadProperty32(display_, root_, atoms_.netWorkarea, XA_CARDINAL, kMaxWorkAreaItems);
    const auto current = areas.size() < 4
                             ? std::vector<long>{}
                             : ReadProperty32(display_, root_, atoms_.netCurrentDesktop, XA_CARDINAL, 1);
    workArea_ = WorkAreaFrom(areas, current);
    return *workArea_;
}

// Four items (x, y, width, height) per desktop; the screen where the current desktop has none.
Rect X11Backend::WorkAreaFrom(const std::vector<long>& areas, const std::vector<long>& current) const {
    Rect area{0, 0, DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
    const long desktop = current.empty() ? 0 : current[0];
    if (desktop >= 0 && static_cast<long>(areas.size() / 4) > desktop) {
        const long* values = &areas[static_cast<std::size_t>(desktop) * 4];
        if (values[2] > 0 && values[3] > 0)
            area = Rect::FromXywh(static_cast<int>(values[0]), static_cast<int>(values[1]),
                                  static_cast<int>(values[2]), static_cast<int>(values[3]));
    }
    return area;
}

Size X11Backend::ScreenSize() {
    std::lock_guard lock(mutex_);
    return {DisplayWidth(display_, screen_), DisplayHeight(display_, screen_)};
}

void X11Backend::SetPointerCapture(WindowId window) {
    std::lock_guard lock(mutex_);
    capture_ = window;
    UpdateGrabs();
    XFlush(display_);
}

void X11Backend::UpdateGrabs() {
    Window pointer = None;
    bool ownerEvents = false;
    if (NativeWindow* w = Find(capture_); w && w->mapped) {
        // The captured mouse: every pointer event goes to the capturing window.
        pointer = w->xwin;
    } else if (!popups_.empty()) {
        // A popup hears presses outside it; presses on our other windows reach them.
        pointer = Find(popups_.back())->xwin;
        ownerEvents = true;
    }
    const Window keyboard = popups_.empty() ? None : Find(popups_.back())->xwin;
    if (pointer == None) {
        if (grabbedPointer_) XUngrabPointer(display_, CurrentTime);
        grabbedPointer_ = None;
    } else if (pointer != grabbedPointer_ || ownerEvents != grabbedOwnerEvents_) {
        constexpr unsigned kMask =
            ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
        // A window just mapped may not be viewable yet: try for a moment.
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (XGrabPointer(display_, pointer, ownerEvents, kMask, GrabModeAsync, GrabModeAsync, None, None,
                             CurrentTime) == GrabSuccess) {
                grabbedPointer_ = pointer;
                grabbedOwnerEvents_ = ownerEvents;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    if (keyboard == None) {
        if (grabbedKeyboard_) XUngrabKeyboard(display_, CurrentTime);
        grabbedKeyboard_ = None;
    } else if (keyboard != grabbedKeyboard_) {
        for (int attempt = 0; attempt < 50; ++attempt) {
            if (XGrabKeyboard(display_, keyboard, True, GrabModeAsync, GrabModeAsync, CurrentTime) ==
                GrabSuccess) {
                grabbedKeyboard_ = keyboard;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
}

void X11Backend::Focus(WindowId window) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w || !w->mapped) return;
    // Activated again on purpose: its focus counts once more.
    if (closingPopup_ == window) closingPopup_ = {};
    if (windowManager_ && !w->overrideRedirect) {
        XEvent event{};
        event.xclient.type = ClientMessage;
        event.xclient.window = w->xwin;
        event.xclient.message_type = atoms_.netActiveWindow;
        event.xclient.format = 32;
        event.xclient.data.l[0] = 1;  // from an application
        event.xclient.data.l[1] = static_cast<long>(lastTime_);
        XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    } else {
        // Refused while the server has not made the window viewable yet: that error is ignored as
        // every error outside a trap is, without two round trips to wait for it.
        XSetInputFocus(display_, w->xwin, RevertToParent, CurrentTime);
    }
    XFlush(display_);
}

bool X11Backend::StartManagedDrag(WindowId window, SizeEdge edge, Point screen) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w || !managerMoveResize_ || w->overrideRedirect) return false;
    // The window manager takes the pointer from here.
    XUngrabPointer(display_, CurrentTime);
    grabbedPointer_ = None;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = w->xwin;
    event.xclient.message_type = atoms_.netWmMoveResize;
    event.xclient.format = 32;
    event.xclient.data.l[0] = screen.x;
    event.xclient.data.l[1] = screen.y;
    event.xclient.data.l[2] = MoveResizeDirection(edge);
    event.xclient.data.l[3] = Button1;
    event.xclient.data.l[4] = 1;
    XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XFlush(display_);
    return true;
}

void X11Backend::SetInputSpot(WindowId window, const Rect& caret) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    w->inputSpot = {static_cast<short>(caret.left), static_cast<short>(caret.bottom)};
    if (!w->ic || !(inputStyle_ & XIMPreeditPosition)) return;
    XVaNestedList preedit = XVaCreateNestedList(0, XNSpotLocation, &w->inputSpot, nullptr);
    XSetICValues(w->ic, XNPreeditAttributes, preedit, nullptr);
    XFree(preedit);
}

void X11Backend::SetInputMethodEnabled(WindowId window, bool enabled) {
    std::lock_guard lock(mutex_);
    NativeWindow* w = Find(window);
    if (!w) return;
    w->inputMethodEnabled = enabled;
    if (!w->ic) return;
    if (enabled && w->focused)
        XSetICFocus(w->ic);
    else
        XUnsetICFocus(w->ic);
}

void X11Backend::Flush() {
    std::lock_guard lock(mutex_);
    XFlush(display_);
}

}  // namespace orvane::winsys::x11
