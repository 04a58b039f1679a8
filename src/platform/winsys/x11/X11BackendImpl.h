// The X11 backend's class, shared by its source files (windows and presentation, events,
// selections, hot keys and the tray icon).
#pragma once

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/winsys/Backend.h"
#include "platform/winsys/x11/KeptPicture.h"
#include "platform/winsys/x11/Pixels.h"
#include "platform/winsys/x11/ShapeRequests.h"
#include "platform/winsys/x11/X11Connection.h"

namespace orvane::winsys::x11 {

struct NativeWindow {
    WindowId id;
    WindowId owner;
    Window xwin = None;
    GC gc = nullptr;
    Rect rect;  // screen coordinates, as last requested or reported
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    bool overrideRedirect = false;
    bool mapped = false;
    bool minimised = false;
    // The request number of the last geometry we asked for: what the server reported before
    // it had that request is out of date.
    unsigned long configureSerial = 0;
    Size minSize, maxSize;

    WindowImage image;
    bool presented = false;
    // The request number of the last upload of the whole window: an exposure the server reported
    // before it had that request is already painted over.
    unsigned long wholePutSerial = 0;
    // The last translucent picture, to show it again when a compositing manager comes or goes;
    // empty when the window is not layered.
    KeptPicture kept;
    std::optional<Region> explicitShape;
    bool alphaShape = false;             // the outline currently comes from the picture's alpha
    std::optional<Region> appliedShape;  // what the server has (none: the whole window)

    // The cursor asked for before the first idle moment, defined then.
    std::optional<std::pair<CursorId, CursorLook>> heldCursor;

    XIC ic = nullptr;
    XPoint inputSpot{0, 0};  // where composition shows, kept for a context made later
    bool inputMethodEnabled = true;
    bool focused = false;
};

struct HotKeyGrab {
    std::uint32_t modifiers = 0;
    int virtualKey = 0;
    KeyCode keycode = 0;
    unsigned int mask = 0;
};

struct TrayIcon {
    Window xwin = None;
    winsys::Picture picture;
};

class X11Backend : public Backend {
  public:
    explicit X11Backend(Display* display);
    ~X11Backend() override;
    bool Init();

    int EventFd() const override;
    void ProcessEvents() override;
    void Idle() override;

    bool CreateWindow(const NativeWindowParams& params) override;
    void DestroyWindow(WindowId window) override;
    void SetGeometry(WindowId window, const Rect& screen) override;
    void SetVisible(WindowId window, bool visible, bool activate) override;
    void SetMinimised(WindowId window, bool minimised) override;
    void SetTitle(WindowId window, const std::string& utf8) override;
    void SetIcons(WindowId window, const Picture* small, const Picture* big) override;
    void SetStyles(WindowId window, std::uint32_t style, std::uint32_t exStyle) override;
    void SetStacking(WindowId window, ZPlace place) override;
    void SetSizeLimits(WindowId window, Size min, Size max) override;
    void Present(WindowId window, const PixelView& view, const Rect& area, bool perPixelAlpha) override;
    void SetShape(WindowId window, const Region* region) override;
    bool SetOpacity(WindowId window, double opacity) override;
    void SetCursor(WindowId window, CursorId id, const CursorLook& shape) override;
    Point CursorPos() override;
    Rect WorkArea() override;
    Size ScreenSize() override;
    void SetPointerCapture(WindowId window) override;
    void Focus(WindowId window) override;
    bool StartManagedDrag(WindowId window, SizeEdge edge, Point screen) override;
    void SetInputSpot(WindowId window, const Rect& caret) override;
    void SetInputMethodEnabled(WindowId window, bool enabled) override;
    bool SetClipboardText(const std::string& utf8) override;
    std::optional<std::string> ClipboardText() override;
    bool GrabHotKey(std::uint32_t modifiers, int virtualKey) override;
    void UngrabHotKey(std::uint32_t modifiers, int virtualKey) override;
    bool SetTrayIcon(WindowId window, const Picture* icon, const std::string& tip) override;
    void RemoveTrayIcon(WindowId window) override;
    void Flush() override;

    // Whether a compositing manager shows translucent windows, and the X window of a window
    // (for tests and diagnostics).
    bool Compositing();
    Window NativeHandle(WindowId window);
    bool SharesImage(WindowId window);  // whether the window's frames go through MIT-SHM
    Display* display() const { return display_; }

  private:
    using Deferred = std::vector<std::function<void()>>;

    // Everything below runs with mutex_ held.
    NativeWindow* Find(WindowId window);
    NativeWindow* FindX(Window xwin);
    bool IsGrabbingPopup(const NativeWindow& w) const;
    void DetectWindowManager();
    Rect WorkAreaFrom(const std::vector<long>& areas, const std::vector<long>& current) const;
    // What the first frame does not need is set up at the first idle moment, each piece with
    // its round trips to the server.
    void SetUpAtFirstIdle();
    void WatchCompositingManager();
    // Also done before the first key is handled, should one come before the first idle moment.
    void MakeAutoRepeatDetectable();
    void WriteWindowProperties(NativeWindow& w, const std::string& title);
    void WriteSizeHints(NativeWindow& w);
    void WriteNetState(NativeWindow& w);
    void ChangeNetState(NativeWindow& w, Atom state, bool on);
    // The input method opens on first need (idle with a focused window once one has been presented,
    // or a key): opening it reads the locale's Compose table, which the first frame need not wait for.
    void OpenInputMethod();
    void CreateInputContext(NativeWindow& w);
    void UpdateGrabs();
    void ApplyShape(NativeWindow& w, const Region* region);
    // Whether a translucent picture is shown as it is (else flattened and outlined).
    bool ShowsTranslucency() const;
    // False when there is no image to present from. `undoingRuns`, if given, receives the alpha runs
    // that undo a whole translucent picture's flattening, when it is flattened and they can.
    bool PresentLocked(NativeWindow& w, const PixelView& view, const Rect& area, bool perPixelAlpha,
                       std::optional<std::vector<AlphaRun>>* undoingRuns = nullptr);
    void RepresentLayered();
    Cursor CursorFor(CursorId id, const CursorLook& shape);
    void Translate(XEvent& event, Deferred& out);
    void TranslateKey(XKeyEvent& event, NativeWindow& w, Deferred& out);
    void TranslateButton(XButtonEvent& event, NativeWindow& w, Deferred& out);
    void TranslateConfigure(XConfigureEvent& event, NativeWindow& w, Deferred& out);
    void TranslateProperty(XPropertyEvent& event, Deferred& out);
    void ReportFocus(Deferred& out);
    void AnswerSelectionRequest(XSelectionRequestEvent& request);
    void HandleHotKey(XKeyEvent& event, Deferred& out);
    void HandleTrayEvent(XEvent& event, WindowId owner, Deferred& out);
    void DrawTrayIcon(TrayIcon& tray);
    std::optional<std::string> ReadSelection(Atom target);

    std::mutex mutex_;
    Display* display_;
    int screen_ = 0;
    Window root_ = None;
    Visual* visual_ = nullptr;
    int depth_ = 24;
    Colormap colormap_ = None;
    Atoms atoms_{};
    ShapeRequests shape_;
    bool hasShm_ = false;
    bool firstIdleSetUp_ = false;
    bool autoRepeatDetectable_ = false;
    int fixesEventBase_ = -1;
    bool compositing_ = false;
    bool windowManager_ = false;
    bool managerMoveResize_ = false;
    std::optional<Rect> workArea_;
    bool inputMethodOpened_ = false;
    bool inputMethodWanted_ = false;  // a window has had the focus
    XIM inputMethod_ = nullptr;
    XIMStyle inputStyle_ = 0;
    Window helper_ = None;
    Time lastTime_ = CurrentTime;

    std::map<WindowId, std::unique_ptr<NativeWindow>> windows_;
    std::map<Window, WindowId> byX_;
    std::map<CursorId, Cursor> cursors_;
    Cursor blankCursor_ = None;
    std::vector<WindowId> popups_;  // mapped popups that hold the pointer, oldest first
    WindowId capture_;
    Window grabbedPointer_ = None;
    bool grabbedOwnerEvents_ = false;
    Window grabbedKeyboard_ = None;
    bool focusEventSeen_ = false;
    WindowId reportedFocus_;
    // A popup deactivated by a press outside keeps the X focus until it is gone: while the X focus
    // stays on it, it is not reported as focused again.
    WindowId closingPopup_;
    std::optional<std::string> clipboardText_;
    std::vector<HotKeyGrab> hotKeys_;
    std::map<WindowId, TrayIcon> trays_;
};

}  // namespace orvane::winsys::x11
