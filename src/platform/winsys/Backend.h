// What a display backend does for the window system. The core keeps every window's state and
// sends the messages; a backend only mirrors that state on a display and reports what the
// user did through the routines of Events.h. Backends lock their own state: the core calls
// them from whichever thread made the request, never while it holds its own lock.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/winsys/Constants.h"
#include "platform/winsys/Geometry.h"
#include "platform/winsys/Ids.h"

namespace orvane::winsys {

// Pixels in premultiplied ARGB32 (alpha in the top byte, native byte order), rows `stride`
// pixels apart. The same layout as a Cairo ARGB32 surface.
struct PixelView {
    const std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
};

// An owned picture in the PixelView layout (stride = width).
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
    PixelView View() const { return {pixels.data(), width, height, width}; }
};

// Pixels a backend presents straight from: the program composes into them, and a present of a
// view of them copies nothing on the program's side. The memory lives as long as the object.
class PresentationImage {
  public:
    virtual ~PresentationImage() = default;
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // pixels
    PixelView View() const { return {pixels, width, height, stride}; }
};

enum class SystemCursor {
    Arrow,
    IBeam,
    Wait,
    Cross,
    Hand,
    SizeWE,
    SizeNS,
    SizeNWSE,
    SizeNESW,
    SizeAll,
    No,
    Help
};

// A cursor as the backend shows it: a named system cursor or a picture with its hot spot.
struct CursorLook {
    std::optional<SystemCursor> system;
    Picture picture;
    Point hotSpot;
};

// An outline made of rectangles (their union), in client coordinates.
using Region = std::vector<Rect>;

struct NativeWindowParams {
    WindowId id;
    WindowId owner;
    std::string title;
    Rect rect;  // screen coordinates
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
};

class Backend {
  public:
    virtual ~Backend() = default;

    // The descriptor the backend's thread polls for display events (-1: none) and the routine
    // that turns whatever arrived into window-system events. Called only on the thread that
    // installed the backend.
    virtual int EventFd() const { return -1; }
    virtual void ProcessEvents() {}
    // The backend's thread has nothing to do and is about to sleep: work that may wait until the
    // first frames are out goes here.
    virtual void Idle() {}

    // Windows.
    virtual bool CreateWindow(const NativeWindowParams& params) = 0;
    virtual void DestroyWindow(WindowId window) = 0;
    virtual void SetGeometry(WindowId window, const Rect& screen) = 0;
    virtual void SetVisible(WindowId window, bool visible, bool activate) = 0;
    virtual void SetMinimised(WindowId window, bool minimised) = 0;
    virtual void SetTitle(WindowId window, const std::string& utf8) = 0;
    virtual void SetIcons(WindowId window, const Picture* small, const Picture* big) = 0;
    virtual void SetStyles(WindowId window, std::uint32_t style, std::uint32_t exStyle) = 0;
    virtual void SetStacking(WindowId window, ZPlace place) = 0;
    // Size limits for resizing by a window manager ({0, 0}: none).
    virtual void SetSizeLimits(WindowId window, Size min, Size max) {}

    // Presentation. `area` is in client coordinates; the view covers the whole client area.
    // With per-pixel alpha the pixels' alpha is the window's opacity; otherwise the window is
    // opaque inside its outline.
    virtual void Present(WindowId window, const PixelView& view, const Rect& area, bool perPixelAlpha) = 0;
    // Zero-filled pixels of the window's client size to present from without a copy; none when
    // the backend cannot (it then copies whatever it is given). Presenting any other view stays
    // allowed.
    virtual std::shared_ptr<PresentationImage> CreatePresentationImage(WindowId window, Size size) {
        return nullptr;
    }
    // The window's opacity (0 to 1) as a compositing manager shows it; false when none runs.
    virtual bool SetOpacity(WindowId window, double opacity) { return false; }
    // The window's outline; none removes it (the whole rectangle).
    virtual void SetShape(WindowId window, const Region* region) = 0;

    // Pointer, keyboard and screen.
    virtual void SetCursor(WindowId window, CursorId id, const CursorLook& shape) = 0;
    virtual Point CursorPos() = 0;
    virtual Rect WorkArea() = 0;
    virtual Size ScreenSize() = 0;
    // Keeps pointer events flowing to `window` while the mouse is captured (none: released).
    virtual void SetPointerCapture(WindowId window) {}
    // Gives the keyboard to a window the window system activated.
    virtual void Focus(WindowId window) {}
    // Starts a move (edge Move) or resize by the window manager; false when there is none to
    // ask, so the window system runs its own loop.
    virtual bool StartManagedDrag(WindowId window, SizeEdge edge, Point screen) { return false; }

    // Input method: where composition shows (client coordinates) and whether it is used.
    virtual void SetInputSpot(WindowId window, const Rect& caret) {}
    virtual void SetInputMethodEnabled(WindowId window, bool enabled) {}

    // Clipboard text (UTF-8).
    virtual bool SetClipboardText(const std::string& utf8) = 0;
    virtual std::optional<std::string> ClipboardText() = 0;

    // Global hot keys and the notification-area icon.
    virtual bool GrabHotKey(std::uint32_t modifiers, int virtualKey) { return false; }
    virtual void UngrabHotKey(std::uint32_t modifiers, int virtualKey) {}
    virtual bool SetTrayIcon(WindowId window, const Picture* icon, const std::string& tip) { return false; }
    virtual void RemoveTrayIcon(WindowId window) {}

    // Sends whatever is buffered to the display.
    virtual void Flush() {}
};

}  // namespace orvane::winsys
