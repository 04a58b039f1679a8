#include "platform/winsys/x11/X11Connection.h"

#include <sys/ipc.h>
#include <sys/shm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "platform/process/HugePages.h"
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

// How long the last routine may take before the process ends without it: a routine stuck on
// something the lost connection held must not leave the program asleep for good.
constexpr std::chrono::seconds kLastRoutineGrace{5};

// The display went away (the server ended, the connection broke): the program's last routine
// saves what it can, then the process ends as Xlib requires. This runs inside the Xlib call that
// met the loss, under the backend's lock when the backend made that call.
int OnConnectionLost(Display*) {
    std::thread([] {
        std::this_thread::sleep_for(kLastRoutineGrace);
        std::fprintf(stderr, "orvane: the display is gone and the last routine did not end in time\n");
        std::_Exit(1);
    }).detach();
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
    ownSparse_ = owing_ = false;
    plan_.reset();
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
    width_ = width;
    height_ = height;
    return true;
}

void WindowImage::Allocate(bool sparse) {
    const std::size_t count = static_cast<std::size_t>(image_->bytes_per_line) / 4 * height_;
    own_ = sparse ? PixelBuffer(new std::uint32_t[count]) : AllocatePixels(count);
    ownSparse_ = sparse;
    image_->data = reinterpret_cast<char*>(own_.get());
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
    // The last upload is shown again on exposure, before any new one. Parts still owed are
    // written straight into the segment.
    if (image_->data) {
        const PixelView own{reinterpret_cast<const std::uint32_t*>(image_->data), width_, height_, stride()};
        auto* to = reinterpret_cast<std::uint32_t*>(image->data);
        const int toStride = image->bytes_per_line / 4;
        if (owing_) {
            FillPlain(plan_->fills, to, toStride);
            for (const Rect& r : plan_->images) CopyPixels(own, r, to, toStride, false);
        } else {
            CopyPixels(own, {0, 0, width_, height_}, to, toStride, false);
        }
    }
    owing_ = false;
    image_->data = nullptr;
    XDestroyImage(image_);
    own_.reset();
    image_ = image;
    shared_ = true;
    return true;
}

std::uint32_t* WindowImage::pixels() {
    if (!image_->data) Allocate(false);
    auto* data = reinterpret_cast<std::uint32_t*>(image_->data);
    if (owing_) {
        // Many pages at once: cheaper than one stop each.
        if (ownSparse_) PrefaultForWriting(data, static_cast<std::size_t>(image_->bytes_per_line) * height_);
        FillPlain(plan_->fills, data, stride());
        owing_ = false;
    }
    // The caller may change the pixels.
    plan_.reset();
    return data;
}

int WindowImage::stride() const {
    return image_->bytes_per_line / 4;
}

bool WindowImage::FlattenWhole(const PixelView& view, std::vector<AlphaRun>& runs, std::size_t maxRuns) {
    if (shared_) {
        // The server reads the whole segment.
        PlainTiles tiles;
        return FlattenReadingAlpha(view, pixels(), stride(), runs, maxRuns, tiles);
    }
    PlainTiles tiles;
    const bool undoes = ReadAlpha(view, runs, maxRuns, tiles);
    UploadPlan plan = PlanUpload(tiles, view.width, view.height);
    if (!image_->data) {
        // Memory whose pages come as they are first written, when the bands with pixels to send
        // (each spans all its rows' pages) stop the program fewer times than the whole buffer
        // costs: made at once, half as much a page; on a huge page, about 128 small pages' worth.
        int sentRows = 0;
        int lastTop = -1;
        for (const Rect& r : plan.images)
            if (r.top != lastTop) {
                sentRows += r.Height();
                lastTop = r.top;
            }
        const std::size_t sentBytes = static_cast<std::size_t>(sentRows) * image_->bytes_per_line;
        const std::size_t bytes = static_cast<std::size_t>(height_) * image_->bytes_per_line;
        Allocate(sentBytes < std::min(bytes / 2, process::kHugePage / 4));
    }
    auto* data = reinterpret_cast<std::uint32_t*>(image_->data);
    for (const Rect& r : plan.images) CopyPixels(view, r, data, stride(), true);
    plan_ = std::move(plan);
    owing_ = true;
    return undoes;
}

void WindowImage::Put(Drawable target, GC gc, const Rect& area) {
    const Rect clipped = Intersect(area, {0, 0, width_, height_});
    if (clipped.IsEmpty()) return;
    if (shared_) {
        XShmPutImage(display_, target, gc, image_, clipped.left, clipped.top, clipped.left, clipped.top,
                     static_cast<unsigned>(clipped.Width()), static_cast<unsigned>(clipped.Height()), False);
        // The server reads the shared pixels later; they may change only once it has.
        XSync(display_, False);
    } else {
        Send(target, gc, clipped);
        XFlush(display_);
    }
}

// The plain parts go as fills, which spare the server reading and copying their pixels (a
// window's first frames are mostly its ground). Core drawing on the window writes the GC's whole
// pixel value, alpha included, so a fill leaves exactly what uploading its pixels would.
void WindowImage::Send(Drawable target, GC gc, const Rect& area) {
    std::optional<UploadPlan> planned;
    const UploadPlan& plan = plan_ && area == Rect{0, 0, width_, height_}
                                 ? *plan_
                                 : planned.emplace(PlanUpload(pixels(), stride(), area));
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
