// The toolkit's window host: binds a window of the window system to its controls. It keeps the
// control tree's roots, the focus, hover and capture controls, the back buffer the controls are
// composed into, and delivers the control message by which any thread reaches a control.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/winsys/Message.h"
#include "platform/winsys/Window.h"
#include "runtime/OrvaneRuntime.h"
#include "ui/core/Handles.h"
#include "ui/core/UiEvents.h"
#include "ui/core/UiWindowRecord.h"

namespace orvane {

class UiControl;
struct HitResult;

// The arguments of Attach; what is left out takes the parent window's value or the default.
struct AttachArgs {
    // A toolkit window whose theme, corner radius and alpha the new one takes, and whose
    // background picture it shares.
    winsys::WindowId parent;
    std::span<const std::uint8_t> theme;
    std::span<const std::uint8_t> themePassword;
    std::span<const std::uint8_t> backgroundImage;
    std::optional<std::uint32_t> backgroundColor;
    // Left out: icon, title, Close, plus Max and Min as the window's style has their boxes.
    std::optional<std::uint32_t> captionFlags;
    std::optional<std::int32_t> alpha;
    std::int32_t backgroundFill = 0;
    Edges backgroundGrid;
    std::optional<bool> glass;
    std::optional<std::vector<std::uint32_t>> borderColors;
    std::optional<std::int32_t> cornerRadius;
    bool draggable = true;
};

// An opening or closing animation as the runtime runs it: the effect and its seven values.
struct WindowAnimation {
    std::intptr_t effect = 0;
    std::intptr_t value1 = 0;
    std::intptr_t value2 = 0;
    std::intptr_t value3 = 0;
    std::intptr_t value4 = 0;
    std::intptr_t routine = 0;
    std::intptr_t value5 = 0;
    std::intptr_t value6 = 0;
    std::intptr_t flag = 1;
};

// The edge of a window point in the border band: 0 inside, else 1 left, 2 right, 3 top, 4
// top-left, 5 top-right, 6 bottom, 7 bottom-left, 8 bottom-right. The band is 3 pixels wide for
// a window that is not layered (alpha -1), 1 for a layered one, and 2 more at the bottom and
// right; corners reach 2 further along the top and bottom bands.
int HitTestBorder(int x, int y, int width, int height, const Edges& content, std::int32_t alpha);

// The window's icon (ICON_BIG or ICON_SMALL); none when it has none.
winsys::IconId GetWindowIconHandle(winsys::WindowId window, bool big);
// The control with that ID in the toolkit window; none for window 0 or ID 0.
UiControl* FindControlInWindow(winsys::WindowId window, std::int32_t id);
// The average colour of a picture's pixels as COLORREF (0x00BBGGRR); 0 for an empty one.
std::uint32_t AverageImageColor(const gfx::Surface& image);

// Gives the window the keyboard focus; the window that had it hears WM_KILLFOCUS first.
void FocusWindow(winsys::WindowId hwnd);

// Caption flags.
inline constexpr std::uint32_t kCaptionIcon = 1;
inline constexpr std::uint32_t kCaptionTitle = 2;
inline constexpr std::uint32_t kCaptionClose = 4;
inline constexpr std::uint32_t kCaptionMax = 8;
inline constexpr std::uint32_t kCaptionMin = 16;
inline constexpr std::uint32_t kCaptionDefault = 0x400;

class UiWindow : public UiElement {
  public:
    UiWindow();
    ~UiWindow() override;
    UiWindow(const UiWindow&) = delete;
    UiWindow& operator=(const UiWindow&) = delete;

    // The window object bound to a window; none for a window without one.
    static UiWindow* FromHwnd(winsys::WindowId hwnd);
    static UiWindow* FromHandle(UiWindowHandle handle);

    const UiWindowRecord& Fields() const { return f_; }
    UiWindowRecord& Record() { return f_; }
    winsys::WindowId Hwnd() const { return f_.hwnd; }

    // Makes this object the host of an existing window: its own procedure in front of the
    // window's, the event table, the back buffers at the window's size, the window property
    // that names this object. False for a dead window or one of another thread.
    bool BindToWindow(winsys::WindowId hwnd);

    // Re-composes a rectangle (window coordinates) from the background and the control tree,
    // and brings it to the screen when asked.
    virtual void ComposeRegion(const gfx::Rect& area, bool present);
    void PresentWindow(const gfx::Rect& area);

    // The window's procedure; messages it does not handle go to the procedure it replaced.
    virtual std::intptr_t WindowProc(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);

    // ---- Attaching, theme, background, caption ----

    // Takes over an existing top-level window (see AttachArgs). False for a window that is not
    // one, of another thread, or already this object's.
    bool Attach(winsys::WindowId hwnd, const AttachArgs& args = {});
    // Loads (data), shares (a handle) or falls back to the default theme and reads the window's
    // metrics from it. An empty border list leaves the theme's.
    bool SetTheme(std::span<const std::uint8_t> data = {}, std::span<const std::uint8_t> password = {},
                  std::optional<std::vector<std::uint32_t>> borderColors = std::nullopt, bool redraw = true,
                  std::intptr_t shareTheme = 0);
    // Mode -1 paints only the background, -2 also asks every control to repaint before composing,
    // 0 composes and presents.
    void SetBackground(std::span<const std::uint8_t> image = {},
                       std::optional<std::uint32_t> color = std::nullopt, int mode = 0);
    void LayoutCaption();
    void ApplyRegion();
    // Composes the run of controls from `first` into the back buffer, clipped to `clip` (window
    // coordinates minus the offsets).
    void PaintControls(const gfx::Rect& clip, int offsetX, int offsetY, UiControl* first, bool repaint);
    bool SetEventById(std::int32_t id, std::uint32_t message, EventHandler handler);
    UiControl* FindControlById(std::int32_t id) const;

    // ---- The window procedure's parts ----

    std::intptr_t DefaultEventHandler(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    bool FilterMessage(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    bool HandleBorderResize(std::uint32_t message, std::intptr_t lParam);
    void HandleMouseMove(std::uintptr_t wParam, std::intptr_t& lParam);
    void HandleLButtonDown(std::uintptr_t wParam, std::intptr_t& lParam);
    void HandleLButtonUp(std::uintptr_t wParam, std::intptr_t& lParam);
    void HandleGetMinMaxInfo(winsys::MinMaxInfo& info);
    std::intptr_t HandleKeyDown(std::uintptr_t key, std::intptr_t lParam);
    bool HandleSysChar(std::uintptr_t character, std::intptr_t lParam);
    std::intptr_t RegisterMnemonic(UiControl* control, char32_t letter);
    void HandleSize(std::uintptr_t sizeType, std::intptr_t lParam);
    void SetRegion();
    // The helper request (UIM_HELPER_REQUEST, lParam the parameter): makes the helper element on
    // the first request and binds a fresh sink to it for the request's length; with `release`
    // (the window's teardown) the sink is disconnected, and nothing is made.
    void HandleHelperRequest(std::intptr_t parameter, bool release = false);
    // The control under a screen point (its handle as a parameter, 0 for none): the hit test of
    // the control's host window from `control` (the window's last control), the point made
    // relative to the window's top-left corner. A plain routine, handed to the helper sink.
    static OrvWord HitTestCallback(OrvWord control, std::int32_t x, std::int32_t y);
    void UpdateCursor();
    // The control under a window point (window coordinates), searching from `lastControl`.
    HitResult ControlAtWindowPoint(gfx::Point point) const;

    // ---- Properties ----

    gfx::Rect Move(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                   std::optional<int> width = std::nullopt, std::optional<int> height = std::nullopt);
    int Left(std::optional<int> value = std::nullopt);
    int Top(std::optional<int> value = std::nullopt);
    int Width(std::optional<int> value = std::nullopt);
    int Height(std::optional<int> value = std::nullopt);
    std::string Title(std::optional<std::string_view> text = std::nullopt);
    std::u16string TitleW(std::optional<std::u16string_view> text = std::nullopt);
    // 0 normal, 1 minimised, 2 maximised; set 3 centres the window on the screen.
    int WindowState(std::optional<int> state = std::nullopt);
    bool ZOrder(std::optional<int> position = std::nullopt);
    bool Topmost(bool on);
    winsys::IconId Icon(std::optional<winsys::IconId> icon = std::nullopt, bool big = false);
    std::int32_t Alpha(std::optional<std::int32_t> alpha = std::nullopt);
    void Redraw();
    void UpdatesOff() { f_.updatesEnabled = 0; }
    void UpdatesOn() { f_.updatesEnabled = 1; }
    bool UpdatesEnabled() const { return f_.updatesEnabled != 0; }
    std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    bool PostMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    void SetShadowMargins(int left, int top, int right, int bottom, bool redraw = true);
    void SetCaptionButtonOffset(int top, int right, bool relayout = true);
    bool BorderEnabled(std::optional<bool> on = std::nullopt);
    void SetBackgroundOffset(int x, int y);
    void SetBackgroundPainter(BackgroundPainter painter);
    // 1 the icon box, 2 the title, else the caption button of that type; none when absent.
    UiControl* CaptionPart(std::uint32_t type) const;
    bool CloseOnEsc(std::optional<bool> on = std::nullopt);
    bool Draggable(std::optional<bool> on = std::nullopt);
    bool Sizable(std::optional<bool> on = std::nullopt);
    void SetTrackSize(int maxWidth = 0, int maxHeight = 0, int minWidth = 0, int minHeight = 0);
    std::intptr_t Theme() const { return f_.themeHandle; }

    // Hot keys (ids from 1, never reused; 0 when refused) and the tray icon (false without a
    // notification area).
    int AddHotKey(std::uint32_t modifiers, int virtualKey);
    bool RemoveHotKey(int id);
    bool SetTrayIcon(std::optional<winsys::IconId> icon = std::nullopt,
                     std::optional<std::string> tip = std::nullopt);
    bool SetTrayIconW(std::optional<winsys::IconId> icon = std::nullopt,
                      std::optional<std::u16string_view> tip = std::nullopt);
    void RemoveTrayIcon();

    // Shows the window (effect 0: at once; else the runtime's opening animation) and keeps the
    // close animation every later close runs.
    std::intptr_t Show(const WindowAnimation& animation = {});
    void SetCloseAnimation(const WindowAnimation& animation);

    // The window's own events.
    void OnClose(ElementHandler handler);
    void OnTrayIcon(ParamHandler handler);
    void OnMove(MouseHandler handler);
    void OnFirstActivate(ElementHandler handler);
    void OnActivate(ElementHandler handler);
    void OnDeactivate(ElementHandler handler);
    void OnHotKey(EventHandler handler);
    void SetMessageHook(WindowMessageHook hook);

  protected:
    EventTable* Events() override { return f_.eventTable.get(); }
    std::intptr_t ElementParam() const override { return f_.selfRef.ToParam(); }

    std::intptr_t CallPrevious(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    // Releases what the window held once its window is going: the window's destroy event first,
    // then every control, deepest first.
    void HandleDestroy();

  private:
    // Whether `object` is still the live window object behind `self` (addresses only).
    static bool Alive(const UiWindow* object, UiWindowHandle self);
    std::intptr_t SendToFocused(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t PaintFromBackBuffer();
    // A frame held back while the window was hidden goes out now, not behind every message
    // already queued.
    void PresentHeldFrame();
    std::intptr_t DeliverControlMessage(std::uintptr_t wParam, std::intptr_t lParam);
    bool RouteTimer(std::uintptr_t id);
    void ResizeBuffers(int width, int height);
    std::intptr_t CloseSequence();
    void HandleActivate(std::uintptr_t wParam);
    void DragWindow();
    void SetCursorOf(const UiControl* control);
    // Hit test at the point in lParam, which becomes the point local to the control found;
    // the result is the last mouse point and the hot control.
    HitResult HitAndRemember(std::intptr_t& lParam);
    bool Bind(winsys::WindowId hwnd, bool throughRuntime);
    std::string_view ShadowPart() const;
    void CreateCaption();
    void DestroyCaption();
    // Moves the focus by Tab along the chain; the control taken, or none.
    UiControl* TabToNext();
    std::intptr_t RaiseWithPoint(std::uint32_t message, std::intptr_t lParam);

    UiWindowRecord f_;
    UiWindowHandle handle_;
    // Set while a close runs, so a close arriving meanwhile (a second click, a signal, the
    // window manager) does not start another.
    bool closing_ = false;
    // Counts UpdateCursor calls, so a step that leaves the cursor to a message's default handling
    // can tell whether that handling ran (a message hook may take the message).
    std::uint32_t cursorUpdates_ = 0;
    std::shared_ptr<const winsys::WindowProc> procThunk_;
};

// The name of the window property that holds a window object's handle.
inline constexpr char kWindowObjectProperty[] = "Vx_Wnd_Control";

}  // namespace orvane
