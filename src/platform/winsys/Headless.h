// A backend without a display: it keeps what the window system asked of each window
// (placement, visibility, title, shape, cursor, presented pixels) and a log of the calls,
// and lets tests act as the user through the routines of Events.h.
#pragma once

#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/winsys/Backend.h"
#include "platform/winsys/Events.h"

namespace orvane::winsys {

class HeadlessBackend : public Backend {
  public:
    struct WindowState {
        NativeWindowParams params;
        Rect rect;
        bool visible = false;
        bool minimised = false;
        std::string title;
        std::uint32_t style = 0;
        std::uint32_t exStyle = 0;
        std::optional<Region> shape;
        CursorId cursor;
        bool inputMethodEnabled = true;
        Rect inputSpot;
        int presentCount = 0;
        Rect lastPresentArea;
        bool lastPerPixelAlpha = false;
        // What the screen shows of the window (client size). Presented from the window's
        // presentation image, it is that image as it is when asked for.
        Picture frame;
        double opacity = 1;
    };

    // One entry per call that changes what is on screen, e.g. {"geometry", window, rect}.
    struct Call {
        std::string what;
        WindowId window;
        Rect rect;
    };

    HeadlessBackend();

    // What the tests look at.
    std::optional<WindowState> Window(WindowId window) const;
    std::vector<Call> Calls() const;
    void ClearCalls();
    void SetWorkArea(const Rect& area);
    void SetScreenSize(Size size);

    // Acting as the user (each also moves the pointer there). Points are screen coordinates.
    void MovePointer(WindowId window, Point screen, events::Modifiers modifiers = {});
    void Press(WindowId window, Point screen, events::Button button = events::Button::Left,
               events::Modifiers modifiers = {});
    void Release(WindowId window, Point screen, events::Button button = events::Button::Left,
                 events::Modifiers modifiers = {});
    void Click(WindowId window, Point screen, events::Button button = events::Button::Left);
    void Type(WindowId window, int virtualKey, std::u16string text = {}, events::Modifiers modifiers = {});
    // Display time of the next event in milliseconds; each event advances it by 1.
    void SetTime(std::uint32_t time);

    bool CreateWindow(const NativeWindowParams& params) override;
    void DestroyWindow(WindowId window) override;
    void SetGeometry(WindowId window, const Rect& screen) override;
    void SetVisible(WindowId window, bool visible, bool activate) override;
    void SetMinimised(WindowId window, bool minimised) override;
    void SetTitle(WindowId window, const std::string& utf8) override;
    void SetIcons(WindowId window, const Picture* small, const Picture* big) override;
    void SetStyles(WindowId window, std::uint32_t style, std::uint32_t exStyle) override;
    void SetStacking(WindowId window, ZPlace place) override;
    void Present(WindowId window, const PixelView& view, const Rect& area, bool perPixelAlpha) override;
    std::shared_ptr<PresentationImage> CreatePresentationImage(WindowId window, Size size) override;
    void SetShape(WindowId window, const Region* region) override;
    bool SetOpacity(WindowId window, double opacity) override;
    void SetCursor(WindowId window, CursorId id, const CursorLook& shape) override;
    Point CursorPos() override;
    Rect WorkArea() override;
    Size ScreenSize() override;
    void SetInputSpot(WindowId window, const Rect& caret) override;
    void SetInputMethodEnabled(WindowId window, bool enabled) override;
    bool SetClipboardText(const std::string& utf8) override;
    std::optional<std::string> ClipboardText() override;
    bool GrabHotKey(std::uint32_t modifiers, int virtualKey) override;
    bool SetTrayIcon(WindowId window, const Picture* icon, const std::string& tip) override;

  private:
    std::uint32_t NextTime();
    void Log(std::string what, WindowId window, Rect rect = {});

    // A window's presentation image, and whether the frame shows it (its last present was of it).
    struct Shown {
        std::shared_ptr<PresentationImage> image;
        bool showing = false;
    };

    mutable std::mutex mutex_;
    std::map<WindowId, WindowState> windows_;
    std::map<WindowId, Shown> images_;
    std::vector<Call> calls_;
    Rect workArea_{0, 0, 1280, 984};
    Size screen_{1280, 1024};
    Point pointer_;
    std::uint32_t time_ = 1000;
    std::optional<std::string> clipboard_;
};

}  // namespace orvane::winsys
