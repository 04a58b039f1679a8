// Global hot keys (key grabs on the root window) and a notification-area icon (the system
// tray protocol: a small window docked into the tray). Both are kept to their simplest form.
#include <X11/Xatom.h>

#include "platform/winsys/Constants.h"
#include "platform/winsys/Events.h"
#include "platform/winsys/x11/KeyMap.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/X11BackendImpl.h"

namespace orvane::winsys::x11 {

namespace {

// The tray window is a fixed 24×24 square, and DrawTrayIcon scales any picture to it; a 48×48
// picture keeps every second pixel in each direction (source row y*48/24 = 2y).
constexpr int kTraySize = 24;
// Sent as the request word (data.l[1]) of the dock message to the tray manager.
constexpr long kTrayRequestDock = 0;
// The second word of the XEMBED info property set on the tray window; the first word is 0.
constexpr long kXembedMapped = 1;

// Maps the backend's MOD_ flags to X modifier masks, Alt to Mod1 and the Windows key to Mod4, so
// MOD_CONTROL|MOD_SHIFT gives ControlMask|ShiftMask; other bits are dropped.
unsigned int MaskOf(std::uint32_t modifiers) {
    return ((modifiers & MOD_ALT) ? Mod1Mask : 0) | ((modifiers & MOD_CONTROL) ? ControlMask : 0) |
           ((modifiers & MOD_SHIFT) ? ShiftMask : 0) | ((modifiers & MOD_WIN) ? Mod4Mask : 0);
}

// Caps Lock and Num Lock do not change what a hot key means.
constexpr unsigned int kIgnoredMasks[] = {0, LockMask, Mod2Mask, LockMask | Mod2Mask};

}  // namespace

// Each hot key is grabbed four times, once per combination of Caps Lock and Num Lock, so it fires
// whatever their state. Grab errors arrive asynchronously, so the trap collects them. Only a
// successful grab is recorded, for HandleHotKey to match and UngrabHotKey to release; registering
// the same combination twice adds a second record.
bool X11Backend::GrabHotKey(std::uint32_t modifiers, int virtualKey) {
    std::lock_guard lock(mutex_);
    const KeySym keysym = KeysymFromVirtualKey(virtualKey);
    const KeyCode keycode = keysym ? XKeysymToKeycode(display_, keysym) : 0;
    // Both a virtual key with no keysym and a keysym with no key on the current keyboard map end
    // here.
    if (!keycode) return false;
    const unsigned int mask = MaskOf(modifiers);
    ErrorTrap trap(display_);
    for (unsigned int ignored : kIgnoredMasks)
        XGrabKey(display_, keycode, mask | ignored, root_, False, GrabModeAsync, GrabModeAsync);
    // All four variants are released, including those that succeeded, so no partial grab stays
    // behind.
    if (trap.Check()) {
        // Another program holds the combination.
        for (unsigned int ignored : kIgnoredMasks) XUngrabKey(display_, keycode, mask | ignored, root_);
        return false;
    }
    // The stored mask has no lock bits, which is what HandleHotKey compares against.
    hotKeys_.push_back({modifiers, virtualKey, keycode, mask});
    return true;
}

// Only the first matching record is released, using its stored keycode and mask, so the same grabs
// are freed even if the keyboard map changed since. An unknown combination does nothing.
void X11Backend::UngrabHotKey(std::uint32_t modifiers, int virtualKey) {
    std::lock_guard lock(mutex_);
    for (auto it = hotKeys_.begin(); it != hotKeys_.end(); ++it) {
        if (it->modifiers != modifiers || it->virtualKey != virtualKey) continue;
        for (unsigned int ignored : kIgnoredMasks)
            XUngrabKey(display_, it->keycode, it->mask | ignored, root_);
        // The iterator is invalid after erase, hence the immediate return.
        hotKeys_.erase(it);
        XFlush(display_);
        return;
    }
}

// Lock and Num Lock bits are masked out of the event state before comparing, so Control with Caps
// Lock and Num Lock on (Control|Lock|Mod2) matches a grab stored as ControlMask. The first match
// wins, and the event is queued in out rather than raised here.
void X11Backend::HandleHotKey(XKeyEvent& event, Deferred& out) {
    constexpr unsigned int kRelevant = ShiftMask | ControlMask | Mod1Mask | Mod4Mask;
    for (const HotKeyGrab& grab : hotKeys_) {
        if (grab.keycode != event.keycode || grab.mask != (event.state & kRelevant)) continue;
        // Values are captured by copy, not the grab record, because hotKeys_ can change before the
        // queued call runs.
        out.push_back([m = grab.modifiers, vk = grab.virtualKey] { events::HotKeyPressed(m, vk); });
        return;
    }
}

// The first call for a window creates a tray window and asks the tray manager to dock it; later
// calls only update the picture and tip. A null icon keeps the current picture. Fails when the
// window is unknown or no tray manager owns the tray selection.
bool X11Backend::SetTrayIcon(WindowId window, const winsys::Picture* icon, const std::string& tip) {
    std::lock_guard lock(mutex_);
    if (!Find(window)) return false;
    auto found = trays_.find(window);
    if (found == trays_.end()) {
        // The tray manager is whichever client owns the tray selection; None means no tray is
        // running, so nothing is created.
        const Window manager = XGetSelectionOwner(display_, atoms_.traySelection);
        if (manager == None) return false;
        TrayIcon tray;
        XSetWindowAttributes attributes{};
        attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | StructureNotifyMask;
        attributes.background_pixel = WhitePixel(display_, screen_);
        tray.xwin = XCreateWindow(display_, root_, 0, 0, kTraySize, kTraySize, 0, CopyFromParent, InputOutput,
                                  CopyFromParent, CWEventMask | CWBackPixel, &attributes);
        const long info[2] = {0, kXembedMapped};
        XChangeProperty(display_, tray.xwin, atoms_.xembedInfo, atoms_.xembedInfo, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char*>(info), 2);
        XEvent dock{};
        dock.xclient.type = ClientMessage;
        dock.xclient.window = manager;
        dock.xclient.message_type = atoms_.trayOpcode;
        dock.xclient.format = 32;
        // data.l[0] carries the last server time seen, and data.l[2] names the window to dock.
        dock.xclient.data.l[0] = static_cast<long>(lastTime_);
        dock.xclient.data.l[1] = kTrayRequestDock;
        dock.xclient.data.l[2] = static_cast<long>(tray.xwin);
        // The trap absorbs an error if the manager window disappears between the lookup and the
        // send; the icon is recorded either way.
        ErrorTrap trap(display_);
        XSendEvent(display_, manager, False, NoEventMask, &dock);
        found = trays_.emplace(window, std::move(tray)).first;
    }
    TrayIcon& tray = found->second;
    // The picture is kept so that later Expose events can repaint it.
    if (icon) tray.picture = *icon;
    XChangeProperty(display_, tray.xwin, atoms_.netWmName, atoms_.utf8String, 8, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(tip.data()), static_cast<int>(tip.size()));
    DrawTrayIcon(tray);
    XFlush(display_);
    return true;
}

void X11Backend::RemoveTrayIcon(WindowId window) {
    std::lock_guard lock(mutex_);
    auto found = trays_.find(window);
    if (found == trays_.end()) return;
    XDestroyWindow(display_, found->second.xwin);
    trays_.erase(found);
    XFlush(display_);
}

// Draws only non-empty pictures on 24- or 32-bit default visuals, since pixels are written as
// 32-bit words. The buffer is zeroed with calloc and released by XDestroyImage along with the
// image. Scaling picks source pixel (y*h/24)*w + x*w/24; for a 16×16 picture x = 23 reads column
// 15.
void X11Backend::DrawTrayIcon(TrayIcon& tray) {
    const winsys::Picture& p = tray.picture;
    if (p.pixels.empty()) return;
    Visual* visual = DefaultVisual(display_, screen_);
    const int depth = DefaultDepth(display_, screen_);
    if (depth != 24 && depth != 32) return;
    XImage* image = XCreateImage(display_, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                                 kTraySize, kTraySize, 32, 0);
    if (!image) return;
    image->data = static_cast<char*>(std::calloc(static_cast<std::size_t>(image->bytes_per_line), kTraySize));
    // Nearest-neighbour scaling into the tray's square, over the opaque backdrop.
    std::vector<std::uint32_t> scaled(kTraySize * kTraySize);
    for (int y = 0; y < kTraySize; ++y)
        for (int x = 0; x < kTraySize; ++x)
            scaled[y * kTraySize + x] =
                p.pixels[static_cast<std::size_t>(y * p.height / kTraySize) * p.width +
                         x * p.width / kTraySize];
    // The destination stride is given in pixels, bytes_per_line divided by four.
    CopyPixels({scaled.data(), kTraySize, kTraySize, kTraySize}, {0, 0, kTraySize, kTraySize},
               reinterpret_cast<std::uint32_t*>(image->data), image->bytes_per_line / 4, true);
    GC gc = XCreateGC(display_, tray.xwin, 0, nullptr);
    XPutImage(display_, tray.xwin, gc, image, 0, 0, 0, 0, kTraySize, kTraySize);
    XFreeGC(display_, gc);
    XDestroyImage(image);
}

// Expose repaints the icon; only left and right button presses and releases become tray events,
// mapped to the WM_ message values and queued in out.
void X11Backend::HandleTrayEvent(XEvent& event, WindowId owner, Deferred& out) {
    TrayIcon& tray = trays_[owner];
    if (event.type == Expose) {
        DrawTrayIcon(tray);
        return;
    }
    if (event.type != ButtonPress && event.type != ButtonRelease) return;
    const bool down = event.type == ButtonPress;
    std::uint32_t message = 0;
    // Button1 is the left button and Button3 the right; any other button leaves message at 0 and
    // nothing is queued.
    if (event.xbutton.button == Button1) message = down ? WM_LBUTTONDOWN : WM_LBUTTONUP;
    if (event.xbutton.button == Button3) message = down ? WM_RBUTTONDOWN : WM_RBUTTONUP;
    if (message) out.push_back([owner, message] { events::TrayClicked(owner, message); });
}

}  // namespace orvane::winsys::x11
