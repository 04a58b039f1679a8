// Turning X events into the window system's events. Events are read with the backend's lock
// held; what they mean for the window system is collected and handed over once it is let go,
// because the window system calls back into the backend.
#include <X11/Xatom.h>
#include <X11/extensions/Xfixes.h>
#include <langinfo.h>

#include <algorithm>

#include "platform/text/Encoding.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Events.h"
#include "platform/winsys/x11/KeyMap.h"
#include "platform/winsys/x11/KeyText.h"
#include "platform/winsys/x11/X11BackendImpl.h"

namespace orvane::winsys::x11 {

namespace {

constexpr int kWheelNotch = 120;
constexpr long kWmStateIconic = 3;

events::Modifiers ModifiersOf(unsigned int state) {
    return {(state & ShiftMask) != 0, (state & ControlMask) != 0, (state & Mod1Mask) != 0};
}

Point RootPoint(int x, int y) {
    return {x, y};
}

}  // namespace

void X11Backend::ProcessEvents() {
    // A handler that waits for an answer of the server reads the events that came before it into
    // the queue, where nothing wakes the thread for them (the connection shows nothing more):
    // they are handled in another pass. The passes are few so that a stream of events cannot
    // hold up the thread's other messages.
    constexpr int kMaxPasses = 8;
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        Deferred out;
        {
            std::lock_guard lock(mutex_);
            if (pass > 0 && XEventsQueued(display_, QueuedAlready) == 0) return;
            while (XPending(display_)) {
                XEvent event;
                XNextEvent(display_, &event);
                // The input method takes the key presses it composes with.
                if (XFilterEvent(&event, None)) continue;
                Translate(event, out);
            }
            if (focusEventSeen_) ReportFocus(out);
            XFlush(display_);
        }
        for (auto& call : out) call();
    }
}

void X11Backend::Translate(XEvent& event, Deferred& out) {
    if (fixesEventBase_ >= 0 && event.type == fixesEventBase_ + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<XFixesSelectionNotifyEvent&>(event);
        if (notify.selection == atoms_.compositingManager) {
            compositing_ = notify.owner != None;
            RepresentLayered();
        }
        return;
    }
    switch (event.type) {
        case SelectionRequest:
            AnswerSelectionRequest(event.xselectionrequest);
            return;
        case SelectionClear:
            if (event.xselectionclear.window == helper_) clipboardText_.reset();
            return;
        case PropertyNotify:
            TranslateProperty(event.xproperty, out);
            return;
        case MappingNotify:
            XRefreshKeyboardMapping(&event.xmapping);
            return;
        case KeyPress:
            if (event.xkey.window == root_) {
                HandleHotKey(event.xkey, out);
                return;
            }
            break;
        default:
            break;
    }
    for (auto& [id, tray] : trays_) {
        if (tray.xwin == event.xany.window) {
            HandleTrayEvent(event, id, out);
            return;
        }
    }
    NativeWindow* w = FindX(event.xany.window);
    if (!w) return;
    const WindowId id = w->id;
    switch (event.type) {
        case KeyPress:
        case KeyRelease:
            MakeAutoRepeatDetectable();
            lastTime_ = event.xkey.time;
            TranslateKey(event.xkey, *w, out);
            // Where the pointer gives the keyboard, keys come without a focus report.
            OpenInputMethod();
            break;
        case ButtonPress:
        case ButtonRelease:
            lastTime_ = event.xbutton.time;
            TranslateButton(event.xbutton, *w, out);
            break;
        case MotionNotify: {
            // Only the latest position of a burst matters. The burst ends at the first other
            // event, so presses and releases keep their place between the moves.
            XEvent next;
            while (XEventsQueued(display_, QueuedAlready) > 0) {
                XPeekEvent(display_, &next);
                if (next.type != MotionNotify || next.xany.window != event.xany.window) break;
                XNextEvent(display_, &event);
            }
            const XMotionEvent& m = event.xmotion;
            lastTime_ = m.time;
            out.push_back([id, p = RootPoint(m.x_root, m.y_root), mods = ModifiersOf(m.state), t = m.time] {
                events::PointerMoved(id, p, mods, static_cast<std::uint32_t>(t));
            });
            break;
        }
        case EnterNotify: {
            const XCrossingEvent& c = event.xcrossing;
            if (c.mode != NotifyNormal) break;
            out.push_back([id, p = RootPoint(c.x_root, c.y_root), mods = ModifiersOf(c.state), t = c.time] {
                events::PointerMoved(id, p, mods, static_cast<std::uint32_t>(t));
            });
            break;
        }
        case LeaveNotify:
            if (event.xcrossing.mode == NotifyNormal && event.xcrossing.detail != NotifyInferior)
                out.push_back([id] { events::PointerLeft(id); });
            break;
        case FocusIn:
        case FocusOut: {
            const XFocusChangeEvent& f = event.xfocus;
            // Grabs move the keyboard for a while without moving the focus.
            if (f.mode == NotifyGrab || f.mode == NotifyUngrab || f.detail == NotifyPointer ||
                f.detail == NotifyInferior)
                break;
            w->focused = event.type == FocusIn;
            // Focus usually comes with the mapping, before the first frame: the input method opens
            // once the thread is idle after it.
            if (w->focused) inputMethodWanted_ = true;
            if (w->ic && w->inputMethodEnabled && w->focused)
                XSetICFocus(w->ic);
            else if (w->ic)
                XUnsetICFocus(w->ic);
            focusEventSeen_ = true;
            break;
        }
        case Expose: {
            const XExposeEvent& e = event.xexpose;
            const Rect area = Rect::FromXywh(e.x, e.y, e.width, e.height);
            // What was presented last is shown again, unless a whole frame followed the exposure
            // (the first frame comes right after the mapping); a window never presented is asked to paint.
            if (w->presented && w->image.valid()) {
                if (e.serial < w->wholePutSerial) break;
                w->image.Put(w->xwin, w->gc, area);
            } else
                out.push_back([id, area] { events::Exposed(id, area); });
            break;
        }
        case ConfigureNotify:
            TranslateConfigure(event.xconfigure, *w, out);
            break;
        case ClientMessage: {
            const XClientMessageEvent& c = event.xclient;
            if (c.message_type != atoms_.wmProtocols || c.format != 32) break;
            const Atom protocol = static_cast<Atom>(c.data.l[0]);
            if (protocol == atoms_.wmDeleteWindow) {
                out.push_back([id] { events::CloseRequested(id); });
            } else if (protocol == atoms_.netWmPing) {
                XEvent reply = event;
                reply.xclient.window = root_;
                XSendEvent(display_, root_, False, SubstructureRedirectMask | SubstructureNotifyMask, &reply);
            }
            break;
        }
        default:
            break;
    }
}

void X11Backend::TranslateKey(XKeyEvent& event, NativeWindow& w, Deferred& out) {
    const WindowId id = w.id;
    const int vk = VirtualKeyFromKeysym(XLookupKeysym(&event, 0));
    std::u16string text;
    if (event.type == KeyPress) {
        char buffer[256];
        KeySym keysym = NoSymbol;
        // With the input method switched off the context has no focus, so nothing is composed:
        // the context only turns the key into UTF-8, whatever the locale's encoding.
        if (w.ic) {
            Status status = 0;
            int length = Xutf8LookupString(w.ic, &event, buffer, sizeof buffer - 1, &keysym, &status);
            const char* committed = buffer;
            // A long phrase the input method commits does not fit: it is asked for again with
            // room for all of it.
            std::string large;
            if (status == XBufferOverflow && length > 0) {
                large.resize(static_cast<std::size_t>(length));
                length = Xutf8LookupString(w.ic, &event, large.data(), length, &keysym, &status);
                committed = large.data();
            }
            if ((status == XLookupChars || status == XLookupBoth) && length > 0)
                text = text::Utf8ToUtf16(std::string_view(committed, static_cast<std::size_t>(length)));
        } else {
            const int length = XLookupString(&event, buffer, sizeof buffer - 1, &keysym, nullptr);
            text = TypedText(keysym, std::string_view(buffer, static_cast<std::size_t>(std::max(length, 0))),
                             nl_langinfo(CODESET));
        }
        // Delete types no character.
        std::erase(text, u'\x7F');
    }
    const auto mods = ModifiersOf(event.state);
    const auto time = static_cast<std::uint32_t>(event.time);
    if (vk == 0 || event.keycode == 0) {
        // Text the input method committed, or a key without a virtual key of its own.
        if (!text.empty()) out.push_back([id, text, time] { events::Text(id, text, time); });
        return;
    }
    const bool down = event.type == KeyPress;
    const int scanCode = event.keycode >= 8 ? static_cast<int>(event.keycode) - 8 : 0;
    out.push_back([id, vk, down, scanCode, text, mods, time] {
        events::Key(id, vk, down, scanCode, text, mods, time);
    });
}

void X11Backend::TranslateButton(XButtonEvent& event, NativeWindow& w, Deferred& out) {
    const WindowId id = w.id;
    const bool down = event.type == ButtonPress;
    const Point root = RootPoint(event.x_root, event.y_root);
    const auto mods = ModifiersOf(event.state);
    const auto time = static_cast<std::uint32_t>(event.time);
    // A popup holding the pointer hears presses on other programs' windows (ours get their
    // own): such a press closes it and goes nowhere else.
    const bool outside =
        event.x < 0 || event.y < 0 || event.x >= w.rect.Width() || event.y >= w.rect.Height();
    if (down && outside && IsGrabbingPopup(w) && grabbedPointer_ == w.xwin && grabbedOwnerEvents_) {
        // The press leaves nothing active, whatever focus report was still due for the popup.
        closingPopup_ = id;
        reportedFocus_ = {};
        out.push_back([id] { events::PressedOutside(id); });
        return;
    }
    switch (event.button) {
        case Button1:
        case Button2:
        case Button3: {
            const auto button = event.button == Button1   ? events::Button::Left
                                : event.button == Button2 ? events::Button::Middle
                                                          : events::Button::Right;
            out.push_back([=] { events::ButtonChanged(id, button, down, root, mods, time); });
            break;
        }
        case 4:
        case 5:
        case 6:
        case 7: {
            if (!down) break;
            const bool horizontal = event.button >= 6;
            const int delta = (event.button == 4 || event.button == 7) ? kWheelNotch : -kWheelNotch;
            out.push_back([=] { events::Wheel(id, delta, horizontal, root, mods, time); });
            break;
        }
        default:
            break;
    }
}

void X11Backend::TranslateConfigure(XConfigureEvent& event, NativeWindow& w, Deferred& out) {
    // Reported before the server had our last request: the window system knows where it put the
    // window. A window manager that moves a frame answers with a synthetic event only, so what
    // tells the answers apart is the request number, not a count of real events.
    if (event.serial < w.configureSerial) return;
    Rect rect;
    if (event.send_event) {
        // Synthetic events of the window manager carry root coordinates.
        rect = Rect::FromXywh(event.x, event.y, event.width, event.height);
    } else {
        int x = event.x, y = event.y;
        Window child;
        XTranslateCoordinates(display_, w.xwin, root_, 0, 0, &x, &y, &child);
        rect = Rect::FromXywh(x, y, event.width, event.height);
    }
    if (w.minimised || rect == w.rect) return;
    w.rect = rect;
    const WindowId id = w.id;
    out.push_back([id, rect] { events::Configured(id, rect); });
}

void X11Backend::TranslateProperty(XPropertyEvent& event, Deferred& out) {
    if (event.window == root_) {
        if (event.atom == atoms_.netWorkarea || event.atom == atoms_.netCurrentDesktop) workArea_.reset();
        if (event.atom == atoms_.netSupportingWmCheck || event.atom == atoms_.netSupported)
            DetectWindowManager();
        return;
    }
    NativeWindow* w = FindX(event.window);
    if (!w || event.atom != atoms_.wmState || event.state != PropertyNewValue) return;
    const auto state = ReadProperty32(display_, w->xwin, atoms_.wmState, atoms_.wmState, 2);
    const bool iconic = !state.empty() && state[0] == kWmStateIconic;
    if (iconic == w->minimised) return;
    w->minimised = iconic;
    const WindowId id = w->id;
    out.push_back([id, iconic] { events::MinimisedChanged(id, iconic); });
}

void X11Backend::ReportFocus(Deferred& out) {
    focusEventSeen_ = false;
    // Where the keyboard ended up after this batch: focus moving between two of our windows
    // passes through "nowhere", which must not deactivate anything.
    Window focus = None;
    int revert;
    XGetInputFocus(display_, &focus, &revert);
    WindowId now;
    if (NativeWindow* w = FindX(focus)) {
        now = w->id;
    } else {
        // A window manager may keep the focus on its frame around our window.
        for (auto& [id, w] : windows_)
            if (w->focused && w->mapped) now = id;
    }
    if (closingPopup_) {
        if (now == closingPopup_) return;
        closingPopup_ = {};
    }
    if (now == reportedFocus_) return;
    reportedFocus_ = now;
    out.push_back([now] { events::FocusMovedTo(now); });
}

}  // namespace orvane::winsys::x11
