// The X connection's shared pieces: atoms, an error trap and the per-window pixel image.
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/winsys/Geometry.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/UploadPlan.h"

namespace orvane::winsys::x11 {

struct Atoms {
    Atom wmProtocols, wmDeleteWindow, wmState, wmChangeState, wmTransientFor;
    Atom netWmPing, netWmName, netWmIcon, netWmPid, utf8String;
    Atom netWmWindowType, typeNormal, typeUtility, typePopupMenu, typeTooltip;
    Atom netWmState, stateAbove, stateSkipTaskbar, stateSkipPager;
    Atom motifWmHints, netWmMoveResize, netWorkarea, netCurrentDesktop, netSupported, netSupportingWmCheck;
    Atom netActiveWindow, clipboard, targets, text, selectionProperty, compositingManager;
    Atom trayOpcode, traySelection, xembedInfo;

    void Intern(Display* display, int screen);
};

// Collects the protocol errors of the calls made while it lives (on this thread) instead of
// letting them end the program.
class ErrorTrap {
  public:
    explicit ErrorTrap(Display* display);
    ~ErrorTrap();
    ErrorTrap(const ErrorTrap&) = delete;
    ErrorTrap& operator=(const ErrorTrap&) = delete;
    // Waits for the server to answer everything sent so far; the first error code, 0 for none.
    int Check();

  private:
    Display* display_;
    int* previous_;
    int code_ = 0;
};

// Installs the process's error handler: errors outside a trap are ignored.
void InstallErrorHandler();

// The first `maxItems` 32-bit items of a property of `type`; none when the property is missing
// or has another type or item size (any program may write another window's properties).
std::vector<long> ReadProperty32(Display* display, Window window, Atom property, Atom type, long maxItems);

// A window's pixels on the client side: the image presentation uploads from. It starts in the
// program's own memory and goes to the server through the connection; Share moves it into a
// segment shared with the server (MIT-SHM), which spares every later upload that copy. A new
// segment is dear (the server maps its pages too), dearer than sending a window's first frame.
//
// A whole flattened frame in the program's memory writes only the pixels it sends; the plain parts
// that go as fills are written when the pixels are next asked for or shared. A window's first
// frames are mostly its ground, and every fresh page of memory written costs the program a stop.
class WindowImage {
  public:
    WindowImage() = default;
    WindowImage(const WindowImage&) = delete;
    WindowImage& operator=(const WindowImage&) = delete;
    ~WindowImage();

    // Makes the image `width` x `height` (at least 1 x 1), in the program's memory (given with
    // the first pixels written); the content is then undefined.
    bool Resize(Display* display, Visual* visual, int depth, int width, int height);
    // Moves the image, content and all, into a segment shared with the server. Tried once per
    // size: where the server cannot share, the image stays as it is. Whether it is shared.
    bool Share();
    void Release();
    bool valid() const { return image_ != nullptr; }
    bool shared() const { return shared_; }
    int width() const { return width_; }
    int height() const { return height_; }
    // Every pixel of the image, written (those a whole frame still owed first), to read or change.
    std::uint32_t* pixels();
    int stride() const;  // in pixels
    // Flattens the whole view (of the image's size) into the image as FlattenReadingAlpha does,
    // reading its alpha runs on the way; whether they undo the flattening.
    bool FlattenWhole(const PixelView& view, std::vector<AlphaRun>& runs, std::size_t maxRuns);
    // Uploads `area` to the drawable at the same place; the image may be changed once it returns.
    void Put(Drawable target, GC gc, const Rect& area);

  private:
    // Gives the image its memory, for pixels about to be written whole or (`sparse`) in part.
    void Allocate(bool sparse);
    // Uploads `area` (inside the image) through the connection.
    void Send(Drawable target, GC gc, const Rect& area);

    Display* display_ = nullptr;
    Visual* visual_ = nullptr;
    int depth_ = 0;
    XImage* image_ = nullptr;
    PixelBuffer own_;         // the pixels while not shared
    bool ownSparse_ = false;  // own_'s pages come as they are first written
    // The whole image's upload, read while it was flattened, as long as the pixels are unchanged;
    // while `owing_`, its fills are not written into the pixels yet.
    std::optional<UploadPlan> plan_;
    bool owing_ = false;
    XShmSegmentInfo shm_{};
    bool shared_ = false;
    bool shareTried_ = false;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace orvane::winsys::x11
