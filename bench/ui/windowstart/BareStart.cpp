// The least a program can do for the same frame: open the display, map an 800 x 430 window,
// paint it once with Cairo and wait until the server has it.
#include <X11/Xlib.h>
#include <cairo-xlib.h>

#include <cstdlib>

#include "FrameSignal.h"

int main() {
    Display* display = XOpenDisplay(nullptr);
    if (!display) return 1;
    const int screen = DefaultScreen(display);
    const Window window = XCreateSimpleWindow(display, RootWindow(display, screen), 0, 0, 800, 430, 0, 0,
                                              WhitePixel(display, screen));
    XSelectInput(display, window, ExposureMask | StructureNotifyMask);
    XMapWindow(display, window);
    XEvent event;
    do XNextEvent(display, &event);
    while (event.type != Expose);
    cairo_surface_t* surface =
        cairo_xlib_surface_create(display, window, DefaultVisual(display, screen), 800, 430);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    XSync(display, False);
    SignalFramePresented();
    std::_Exit(0);
}
