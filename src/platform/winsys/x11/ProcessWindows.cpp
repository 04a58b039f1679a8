#include "platform/winsys/x11/ProcessWindows.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/keysym.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "platform/text/Encoding.h"
#include "platform/winsys/x11/X11Connection.h"

namespace orvane::winsys::x11 {

namespace {

// A frame holds its client a level or two down; deeper windows are the programs' own.
constexpr int kClientSearchDepth = 3;
// Owner chains are short; a longer one is a loop.
constexpr int kMaxOwners = 32;
constexpr unsigned long kUnicodeKeysymBase = 0x01000000;

struct DisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};
using Connection = std::unique_ptr<Display, DisplayCloser>;

Connection Connect() {
    return Connection(XOpenDisplay(nullptr));
}

struct XFreeDeleter {
    void operator()(void* data) const {
        if (data) XFree(data);
    }
};

bool HasProperty(Display* display, Window window, Atom property) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool read = XGetWindowProperty(display, window, property, 0, 0, False, AnyPropertyType, &type,
                                         &format, &count, &after, &data) == Success;
    if (data) XFree(data);
    return read && type != None;
}

std::vector<Window> Children(Display* display, Window window) {
    Window root = None, parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count)) return {};
    std::unique_ptr<Window, XFreeDeleter> owned(children);
    return std::vector<Window>(children, children + count);
}

// The client window a top-level window stands for: itself when the window manager marked it
// (WM_STATE), else the first marked window below it, else itself (no window manager).
Window ClientWindow(Display* display, Window window, Atom wmState) {
    if (HasProperty(display, window, wmState)) return window;
    std::vector<Window> level{window};
    for (int depth = 0; depth < kClientSearchDepth && !level.empty(); ++depth) {
        std::vector<Window> next;
        for (Window parent : level) {
            for (Window child : Children(display, parent)) {
                if (HasProperty(display, child, wmState)) return child;
                next.push_back(child);
            }
        }
        level = std::move(next);
    }
    return window;
}

// A window without WM_CLIENT_MACHINE is taken as this machine's.
bool OnThisMachine(Display* display, Window window) {
    XTextProperty machine{};
    if (!XGetWMClientMachine(display, window, &machine) || !machine.value) return true;
    std::unique_ptr<unsigned char, XFreeDeleter> owned(machine.value);
    char host[HOST_NAME_MAX + 1] = {};
    if (::gethostname(host, sizeof host - 1) != 0) return true;
    return std::string_view(reinterpret_cast<const char*>(machine.value), machine.nitems) == host;
}

// Follows WM_TRANSIENT_FOR while it names another window that exists.
Window RootOwner(Display* display, Window window) {
    const Window root = DefaultRootWindow(display);
    for (int step = 0; step < kMaxOwners; ++step) {
        Window owner = None;
        XWindowAttributes attributes;
        if (!XGetTransientForHint(display, window, &owner) || owner == None || owner == root ||
            owner == window || !XGetWindowAttributes(display, owner, &attributes))
            break;
        window = owner;
    }
    return window;
}

// The process's window, as EnumWindows would meet it.
bool FindProcessWindowProc(Display* display, Window client, Atom pidAtom, int processId) {
    const std::vector<long> pid = ReadProperty32(display, client, pidAtom, XA_CARDINAL, 1);
    return !pid.empty() && static_cast<unsigned long>(pid[0]) == static_cast<unsigned long>(processId) &&
           OnThisMachine(display, client);
}

std::u32string Characters(std::string_view text) {
    const std::u16string wide = text::Utf8ToUtf16(text);
    std::u32string characters;
    for (std::size_t i = 0; i < wide.size(); ++i) {
        char32_t c = wide[i];
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < wide.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (wide[++i] - 0xDC00);
        characters += c;
    }
    return characters;
}

// The keysym that names the character; 0 for a control character no key stands for.
unsigned long KeysymOf(char32_t c) {
    switch (c) {
        case U'\r':
        case U'\n':
            return XK_Return;
        case U'\t':
            return XK_Tab;
        case U'\b':
            return XK_BackSpace;
        case 0x1B:
            return XK_Escape;
        case 0x7F:
            return XK_Delete;
        default:
            break;
    }
    if (c < 0x20 || (c >= 0x80 && c < 0xA0)) return 0;
    // Latin-1 keysyms are the characters themselves; the rest have Unicode keysyms.
    return c <= 0xFF ? c : kUnicodeKeysymBase | c;
}

struct Key {
    unsigned int keycode;
    unsigned int state;
};

// The key and Shift state that type the keysym on this keyboard.
bool KeyOf(Display* display, unsigned long keysym, Key& key) {
    const KeyCode keycode = XKeysymToKeycode(display, keysym);
    if (keycode == 0) return false;
    for (unsigned int level : {0u, 1u}) {
        if (XkbKeycodeToKeysym(display, keycode, 0, static_cast<int>(level)) == keysym) {
            key = {keycode, level ? static_cast<unsigned int>(ShiftMask) : 0u};
            return true;
        }
    }
    return false;
}

}  // namespace

long FindProcessWindow(int processId) {
    if (processId <= 0) return 0;
    const Connection connection = Connect();
    Display* display = connection.get();
    if (!display) return 0;
    ErrorTrap trap(display);  // windows may go while they are looked at
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    const Atom wmState = XInternAtom(display, "WM_STATE", False);
    const std::vector<Window> topLevel = Children(display, DefaultRootWindow(display));
    // The tree lists them bottom first.
    for (auto it = topLevel.rbegin(); it != topLevel.rend(); ++it) {
        const Window client = ClientWindow(display, *it, wmState);
        if (FindProcessWindowProc(display, client, pidAtom, processId))
            return static_cast<long>(RootOwner(display, client));
    }
    return 0;
}

bool SendTypedText(long window, std::string_view text) {
    if (window <= 0) return false;
    const Connection connection = Connect();
    Display* display = connection.get();
    if (!display) return false;
    std::vector<Key> keys;
    const std::u32string characters = Characters(text);
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == U'\n' && i > 0 && characters[i - 1] == U'\r') continue;  // one line end
        const unsigned long keysym = KeysymOf(characters[i]);
        Key key{};
        if (keysym == 0 || !KeyOf(display, keysym, key)) return false;
        keys.push_back(key);
    }
    ErrorTrap trap(display);
    const Window target = static_cast<Window>(window);
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, target, &attributes) || trap.Check() != 0) return false;
    for (const Key& key : keys) {
        XEvent event{};
        XKeyEvent& press = event.xkey;
        press.type = KeyPress;
        press.display = display;
        press.window = target;
        press.root = attributes.root;
        press.subwindow = None;
        press.time = CurrentTime;
        press.x = press.y = press.x_root = press.y_root = 1;
        press.state = key.state;
        press.keycode = key.keycode;
        press.same_screen = True;
        // To the window's own listeners only: with nobody there, not on to its frame or the root.
        XSendEvent(display, target, False, KeyPressMask, &event);
        press.type = KeyRelease;
        XSendEvent(display, target, False, KeyReleaseMask, &event);
    }
    return trap.Check() == 0;
}

}  // namespace orvane::winsys::x11
