// A small X client standing in for a game: a main window and a dialog owned by it
// (WM_TRANSIENT_FOR), both marked with the process id (_NET_WM_PID). Once both are up it writes the
// main window's id to <log>.ready; then it appends "press <keysym>" and "release <keysym>" to
// <log> for every key event the main window receives. It ends when its standard input ends or
// brings a line.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <sys/select.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

Window MakeWindow(Display* display, int x) {
    const Window window =
        XCreateSimpleWindow(display, DefaultRootWindow(display), x, 10, 120, 80, 0, 0, 0xFFFFFF);
    // Sets WM_CLIENT_MACHINE to this host, as toolkits do.
    XSetWMProperties(display, window, nullptr, nullptr, nullptr, 0, nullptr, nullptr, nullptr);
    const long pid = ::getpid();
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_PID", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(&pid), 1);
    return window;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    const std::string log = argv[1];
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const Window main = MakeWindow(display, 10);
    XSelectInput(display, main, KeyPressMask | KeyReleaseMask);
    XMapWindow(display, main);
    // Made later, so above the main window: the first window met from the top.
    const Window dialog = MakeWindow(display, 40);
    XSetTransientForHint(display, dialog, main);
    XMapWindow(display, dialog);
    XSync(display, False);

    std::FILE* keys = std::fopen(log.c_str(), "w");
    std::FILE* ready = std::fopen((log + ".part").c_str(), "w");
    if (!keys || !ready) return 1;
    std::fprintf(ready, "%lu\n", main);
    std::fclose(ready);
    std::rename((log + ".part").c_str(), (log + ".ready").c_str());

    const int connection = ConnectionNumber(display);
    for (;;) {
        while (XPending(display) > 0) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != KeyPress && event.type != KeyRelease) continue;
            char text[16];
            KeySym keysym = NoSymbol;
            XLookupString(&event.xkey, text, sizeof text, &keysym, nullptr);
            const char* name = XKeysymToString(keysym);
            std::fprintf(keys, "%s %s\n", event.type == KeyPress ? "press" : "release", name ? name : "?");
            std::fflush(keys);
        }
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(connection, &readable);
        FD_SET(STDIN_FILENO, &readable);
        if (select(std::max(connection, STDIN_FILENO) + 1, &readable, nullptr, nullptr, nullptr) < 0) break;
        if (FD_ISSET(STDIN_FILENO, &readable)) break;  // a line, or the end of the input
    }
    std::fclose(keys);
    XCloseDisplay(display);
    return 0;
}
