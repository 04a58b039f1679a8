#include "platform/winsys/x11/X11Connection.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/winsys/Termination.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/UploadPlan.h"

namespace orvane::winsys::x11 {

namespace {

thread_local int* trapCode = nullptr;

int OnError(Display*, XErrorEvent* error) {
    if (trapCode && *trapCode == 0) *trapCode = error->error_code;
    return 0;
}

// The display went away (the server ended, the connection broke): the program's last routine
// saves what it can, then the process ends as Xlib requires.
int OnConnectionLost(Display*) {
    RunDisplayLostRoutine();
    std::_Exit(1);
}

}  // namespace

void InstallErrorHandler() {
    XSetErrorHandler(OnError);
    XSetIOErrorHandler(OnConnectionLost);
}

ErrorTrap::ErrorTrap(Display* display) : display_(display), previous_(trapCode) {
    XSync(display_, False);
    trapCode = &code_;
}

ErrorTrap::~ErrorTrap() {
    XSync(display_, False);
    trapCode = previous_;
}

int ErrorTrap::Check() {
    XSync(display_, False);
    return code_;
}

std::vector<long> ReadProperty32(Display* display, Window window, Atom property, Atom type, long maxItems) {
    Atom actualType = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<long> items;
    // Xlib hands 32-bit items over as longs.
    if (XGetWindowProperty(display, window, property, 0, maxItems, False, type, &actualType, &format, &count,
                           &after, &data) == Success &&
        data && actualType == type && format == 32) {
        const long* values = reinterpret_cast<const long*>(data);
        items.assign(values, values + count);
    }
    if (data) XFree(data);
    return items;
}

void Atoms::Intern(Display* display, int screen) {
    const std::string cm = "_NET_WM_CM_S" + std::to_string(screen);
    const std::string tray = "_NET_SYSTEM_TRAY_S" + std::to_string(screen);
    struct Entry {
        Atom* atom;
        const char* name;
    };
    const Entry entries[] = {
        {&wmProtocols, "WM_PROTOCOLS"},
        {&wmDeleteWindow, "WM_DELETE_WINDOW"},
        {&wmState, "WM_STATE"},
        {&wmChangeState, "WM_CHANGE_STATE"},
        {&wmTransientFor, "WM_TRANSIENT_FOR"},
        {&netWmPing, "_NET_WM_PING"},
        {&netWmName, "_NET_WM_NAME"},
        {&netWmIcon, "_NET_WM_ICON"},
        {&netWmPid, "_NET_WM_PID"},
        {&utf8String, "UTF8_STRING"},
        {&netWmWindowType, "_NET_WM_WINDOW_TYPE"},
        {&typeNormal, "_NET_WM_WINDOW_TYPE_NORMAL"},
        {&typeUtility, "_NET_WM_WINDOW_TYPE_UTILITY"},
        {&typePopupMenu, "_NET_WM_WINDOW_TYPE_POPUP_MENU"},
        {&typeTooltip, "_NET_WM_WINDOW_TYPE_TOOLTIP"},
        {&netWmState, "_NET_WM_STATE"},
        {&stateAbove, "_NET_WM_STATE_ABOVE"},
        {&stateSkipTaskbar, "_NET_WM_STATE_SKIP_TASKBAR"},
        {&stateSkipPager, "_NET_WM_STATE_SKIP_PAGER"},
        {&motifWmHints, "_MOTIF_WM_HINTS"},
        {&netWmMoveResize, "_NET_WM_MOVERESIZE"},
        {&netWorkarea, "_NET_WORKAREA"},
        {&netCurrentDesktop, "_NET_CURRENT_DESKTOP"},
        {&netSupported, "_NET_SUPPORTED"},
        {&netSupportingWmCheck, "_NET_SUPPORTING_WM_CHECK"},
        {&netActiveWindow, "_NET_ACTIVE_WINDOW"},
        {&clipboard, "CLIPBOARD"},
        {&targets, "TARGETS"},
        {&text, "TEXT"},
        {&selectionProperty, "ORVANE_SELECTION"},
        {&compositingManager, cm.c_str()},
        {&trayOpcode, "_NET_SYSTEM_TRAY_OPCODE"},
        {&traySelection, tray.c_str()},
        {&xembedInfo, "_XEMBED_INFO"},
    };
    constexpr int count = sizeof entries / sizeof entries[0];
    char* names[count];
    Atom atoms[count];
    for (int i = 0; i < count; ++i) names[i] = const_cast<char*>(entries[i].name);
    XInternAtoms(display, names, count, False, atoms);
    for (int i = 0; i < count; ++i) *entries[i].atom = atoms[i];
}

WindowImage::~WindowImage() {
    Release();
}

void WindowImage::Release() {
    if (!image_) return;
    if (shared_) {
        XShmDetach(display_, &shm_);
        XSync(display_, False);
        shmdt(shm_.shmaddr);
    }
    image_->data = nullptr;  // never Xlib's to free
    XDestroyImage(image_);
    image_ = nullptr;
    own_.reset();
    shared_ = shareTried_ = false;
    width_ = height_ = 0;
}

bool WindowImage::Resize(Display* display, Visual* visual, int depth, int width, int height) {
    width = width < 1 ? 1 : width;
    height = height < 1 ? 1 : height;
    if (image_ && width == width_ && height == height_) return true;
    Release();
    display_ = display;
    visual_ = visual;
    depth_ = depth;
    image_ = XCreateImage(display, visual, static_cast<unsigned>(depth), ZPixmap, 0, nullptr,
                          static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
    if (!image_) return false;
    own_ = AllocatePixels(static_cast<std::size_t>(image_->bytes_per_line) / 4 * height);
    image_->data = reinterpret_cast<char*>(own_.get());
    width_ = width;
    height_ = height;
    return true;
}

bool WindowImage::Share() {
    if (!image_ || shared_ || shareTried_) return shared_;
    shareTried_ = true;
    XImage* image = XShmCreateImage(display_, visual_, static_cast<unsigned>(depth_), ZPixmap, nullptr, &shm_,
                                    static_cast<unsigned>(width_), static_cast<unsigned>(height_));
    if (!image) return false;
    const std::size_t bytes = static_cast<std::size_t>(image->bytes_per_line) * height_;
    shm_.shmid = shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
    void* address = shm_.shmid >= 0 ? shmat(shm_.shmid, nullptr, 0) : reinterpret_cast<void*>(-1);
    bool attached = false;
    if (address != reinterpret_cast<void*>(-1)) {
        PrefaultForWriting(address, bytes);
        shm_.shmaddr = image->data = static_cast<char*>(address);
        shm_.readOnly = False;
        ErrorTrap trap(display_);
        XShmAttach(display_, &shm_);
        attached = trap.Check() == 0;
        if (!attached) shmdt(address);
    }
    // Removed now, the segment goes away with the last detach.
    if (shm_.shmid >= 0) shmctl(shm_.shmid, IPC_RMID, nullptr);
    if (!attached) {
        image->data = nullptr;
        XDestroyImage(image);
        return false;
    }
    // The last upload is shown again on exposure, before any new one.
    const std::size_t row = std::min(image->bytes_per_line, image_->bytes_per_line);
    for (int y = 0; y < height_; ++y)
        std::memcpy(image->data + static_cast<std::size_t>(y) * image->bytes_per_line,
                    image_->data + static_cast<std::size_t>(y) * image_->bytes_per_line, row);
    image_->data = nullptr;
    XDestroyImage(image_);
    own_.reset();
    image_ = image;
    shared_ = true;
    return true;
}

std::uint32_t* WindowImage::pixels() const {
    return reinterpret_cast<std::uint32_t*>(image_->data);
}

int WindowImage::stride() const {
    return image_->bytes_per_line / 4;
}

void WindowImage::Put(Drawable target, GC gc, const Rect& area, const PlainTiles* tiles) {
    const Rect clipped = Intersect(area, {0, 0, width_, height_});
    if (clipped.IsEmpty()) return;
    if (shared_) {
        XShmPutImage(display_, target, gc, image_, clipped.left, clipped.top, clipped.left, clipped.top,
                     static_cast<unsigned>(clipped.Width()), static_cast<unsigned>(clipped.Height()), False);
        // The server reads the shared pixels later; they may change only once it has.
        XSync(display_, False);
    } else {
        Send(target, gc, clipped, tiles);
        XFlush(display_);
    }
}

// The plain parts go as fills, which spare the server reading and copying their pixels (a
// window's first frames are mostly its ground). Core drawing on the window writes the GC's whole
// pixel value, alpha included, so a fill leaves exactly what uploading its pixels would.
void WindowImage::Send(Drawable target, GC gc, const Rect& area, const PlainTiles* tiles) {
    const UploadPlan plan = tiles && area == Rect{0, 0, width_, height_}
                                ? PlanUpload(*tiles, width_, height_)
                                : PlanUpload(pixels(), stride(), area);
    std::vector<XRectangle> rects;
    for (std::size_t i = 0; i < plan.fills.size();) {
        const std::uint32_t pixel = plan.fills[i].pixel;
        rects.clear();
        for (; i < plan.fills.size() && plan.fills[i].pixel == pixel; ++i) {
            const Rect& r = plan.fills[i].rect;
            rects.push_back({static_cast<short>(r.left), static_cast<short>(r.top),
                             static_cast<unsigned short>(r.Width()),
                             static_cast<unsigned short>(r.Height())});
        }
        XSetForeground(display_, gc, pixel);
        XFillRectangles(display_, target, gc, rects.data(), static_cast<int>(rects.size()));
    }
    for (const Rect& r : plan.images)
        XPutImage(display_, target, gc, image_, r.left, r.top, r.left, r.top,
                  static_cast<unsigned>(r.Width()), static_cast<unsigned>(r.Height()));
}

}  // namespace orvane::winsys::x11
