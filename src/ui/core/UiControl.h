// The windowless control base every control kind derives from. A control lives in a tree
// inside a toolkit window, paints into its own canvas and is composed into the window.
//
// A kind overrides:
//   HandleMessage  its own handling, called last for every message (paint on WM_PAINT and
//                  UIM_REPAINT, set its defaults on WM_CREATE / UIM_INIT_CLASS, release on
//                  WM_DESTROY ...); its answer is the message's answer;
//   PreMessageHook called first; nonzero consumes the message before anything else happens;
//   ContentRect    shrinks the rectangle the window draws the focus frame round.
// Hover, press, focus, capture, cursors, tooltips and events are kept here once, so a kind only
// reads `Fields().state`.
//
// Threads: a control belongs to its window's thread. Calls from another thread are carried to
// that thread by a blocking send (UIM_CONTROL_MESSAGE) and answer as if the window had none
// when it is gone; no field is read or written on the calling thread.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "platform/winsys/Message.h"
#include "platform/winsys/Queue.h"
#include "platform/winsys/Window.h"
#include "runtime/OrvaneRuntime.h"
#include "ui/core/ControlMessage.h"
#include "ui/core/Handles.h"
#include "ui/core/UiControlRecord.h"
#include "ui/core/UiEvents.h"
#include "ui/core/UiMessages.h"

namespace orvane {

class LazyBackground;
class UiWindow;

// Where a control is put: directly on a window, or inside a parent control.
class ParentRef {
  public:
    ParentRef() = default;
    ParentRef(winsys::WindowId window) : window_(window) {}
    ParentRef(ControlHandle control) : control_(control) {}
    ParentRef(const UiControl& control);
    winsys::WindowId window() const { return window_; }
    ControlHandle control() const { return control_; }
    bool IsNone() const { return !window_ && !control_; }

  private:
    winsys::WindowId window_;
    ControlHandle control_;
};

// The optional base settings of a new control; what is left out takes the base default.
struct ControlSettings {
    std::optional<bool> visible;
    std::optional<bool> focusable;
    std::optional<bool> mouseTrack;
    std::optional<bool> tabStop;
    std::optional<std::int32_t> tabStopIndex;
    std::optional<bool> drawTabStop;
    std::optional<std::int32_t> cursorId;      // a system cursor id (32512 the arrow ...)
    std::optional<std::int32_t> downCursorId;  // left out: the normal cursor's id
    std::optional<std::int32_t> animationInterval;
    std::optional<std::int32_t> animationFrames;
    std::optional<std::int32_t> animationType;
};

// What hit testing found: the control and the point in its own coordinates.
struct HitResult {
    UiControl* control = nullptr;
    gfx::Point local;
    explicit operator bool() const { return control != nullptr; }
};

// One paint of a control's canvas, between BeginControlPaint and EndControlPaint. The painter
// draws on the canvas, clipped to `paintRect` (control coordinates).
struct PaintBlock {
    winsys::WindowId hwnd;
    UiWindowHandle window;
    std::intptr_t theme = 0;
    gfx::Surface* canvas = nullptr;
    std::unique_ptr<gfx::Painter> painter;
    gfx::RectF paintRect;
    gfx::RectF boundsRect;
    bool clear = true;
    std::uint32_t state = 0;
    // The canvas was all clear when the paint began (its first paint since it was made).
    bool blank = false;
    // Set by a kind whose paint wrote nothing on a blank canvas: it stays blank, and the
    // compositor need not read it.
    bool leftBlank = false;
};

using TimerRoutine = std::function<void(winsys::WindowId, std::uint32_t, std::uintptr_t, std::uint32_t)>;

class UiControl : public UiElement {
  public:
    UiControl();
    ~UiControl() override;
    UiControl(const UiControl&) = delete;
    UiControl& operator=(const UiControl&) = delete;

    // The control behind a handle; none for a dead or foreign handle. UI thread.
    static UiControl* FromHandle(ControlHandle handle);

    const UiControlRecord& Fields() const { return f_; }

    // Creation and the tree.
    ControlHandle CreateControl(ParentRef parent, std::int32_t left, std::int32_t top, std::int32_t width,
                                std::int32_t height, std::int32_t kindId, std::string_view kindName,
                                const ControlSettings& settings = {});
    // Names and values pair up in order ("Rect" "0,0,10,10", "ID" "7", ...); names match without
    // regard to case and the first of a name counts. Answers the host window; none without a
    // usable "Rect" or an "ID".
    winsys::WindowId CreateFromProperties(winsys::WindowId hwnd, ControlHandle parent, std::int32_t kindId,
                                          const std::vector<std::string>& names,
                                          const std::vector<std::string>& values, std::string_view kindName);
    winsys::WindowId GetHwnd() const { return f_.hwnd; }
    ControlHandle GetHandle() const { return f_.handle; }
    ControlHandle GetParent() const;
    UiWindow* Window() const;
    bool IsCreated() const { return f_.handle && f_.created; }
    void SetParent(ParentRef parent, bool redraw = true);
    // Through the host window (from any thread); 0 when the window is gone.
    std::intptr_t SendMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    bool PostMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);
    // The class's answer to WM_DESTROY; false when not created.
    std::intptr_t Destroy();
    // 1 first, 2 last, 3 one towards the first, 4 one towards the last, 5 second, 6 next to last.
    void SetZOrder(int position = 1);

    // The generic processing every message to the control runs through.
    std::intptr_t ProcessMessage(std::uint32_t message, std::uintptr_t wParam = 0, std::intptr_t lParam = 0);

    // Focus and tab order.
    void SetFocus();
    void KillFocus();
    bool IsFocused() const;
    bool Focusable(std::optional<bool> value = std::nullopt);
    bool TabStop(std::optional<bool> value = std::nullopt);
    std::int32_t TabStopIndex(std::optional<std::int32_t> index = std::nullopt);
    bool DrawTabStop(std::optional<bool> value = std::nullopt);

    // Visibility, state and redraw.
    bool Visible(std::optional<bool> value = std::nullopt);
    bool Disabled(std::optional<bool> value = std::nullopt);
    bool Composited(std::optional<bool> value = std::nullopt);
    std::intptr_t Redraw();
    std::intptr_t RedrawRect(std::int32_t x, std::int32_t y, std::int32_t width, std::int32_t height);
    std::intptr_t Update();
    virtual void ContentRect(gfx::RectF& rect) const {}
    // A control made out of sight has a 1 x 1 stand-in canvas until it is first composed or painted
    // in sight.
    // This paints a pending canvas now (composing nothing) and answers the canvas.
    const gfx::Surface& Canvas();
    void PaintPendingCanvas();

    // Geometry.
    void Move(std::optional<std::int32_t> x, std::optional<std::int32_t> y = std::nullopt,
              std::optional<std::int32_t> width = std::nullopt,
              std::optional<std::int32_t> height = std::nullopt, bool throughWindow = true);
    std::int32_t Left(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t Top(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t Width(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t Height(std::optional<std::int32_t> value = std::nullopt);
    gfx::RectF Rect(std::optional<gfx::RectF> value = std::nullopt);
    void SetAnchor(std::optional<bool> left, std::optional<bool> top = std::nullopt,
                   std::optional<bool> right = std::nullopt, std::optional<bool> bottom = std::nullopt);

    // Tooltip and tag.
    void ToolTip(std::string_view text);
    void ShowToolTip(std::string_view text, std::string_view title, std::int32_t icon = 0);
    void ShowToolTipText(std::string_view text);
    std::string TagText(std::optional<std::string_view> text = std::nullopt);

    // Timers and cursors. The control's own timer has the id of its handle, its fade timer the
    // next number.
    std::uintptr_t TimerId() const { return static_cast<std::uintptr_t>(f_.handle.value); }
    std::uintptr_t FadeTimerId() const { return TimerId() + 1; }
    bool SetTimer(std::uint32_t interval, TimerRoutine routine = {}, bool asMessage = false);
    void SetTimerInterval(std::uint32_t interval);
    void SetCursor(winsys::CursorId cursor, std::optional<winsys::CursorId> downCursor = std::nullopt);
    void SetCursorById(std::int32_t cursorId, std::optional<std::int32_t> downCursorId = std::nullopt);

    // Opacity and fades.
    std::int32_t Alpha(std::optional<std::int32_t> alpha = std::nullopt);
    std::int32_t SetAlpha(std::optional<std::int32_t> alpha, bool redraw = true, bool descendants = true);
    bool AlphaHitTest(std::optional<bool> value = std::nullopt);
    std::int32_t AnimationFrames(std::optional<std::int32_t> frames = std::nullopt,
                                 std::optional<std::int32_t> interval = std::nullopt);
    std::int32_t AnimationInterval(std::optional<std::int32_t> ms = std::nullopt);
    std::int32_t AnimationFrame() const { return f_.animationFrame; }
    std::int32_t AnimationType(std::optional<std::int32_t> kind = std::nullopt);

    // Fonts.
    FontHandle Font(std::optional<FontHandle> font = std::nullopt);
    std::string FontName(std::optional<std::string_view> family = std::nullopt);
    std::u16string FontNameW(std::optional<std::u16string_view> family = std::nullopt);
    std::int32_t FontStyle(std::optional<std::int32_t> style = std::nullopt);
    float FontSize(std::optional<std::int32_t> size = std::nullopt);
    std::int32_t TextRenderingHint(std::optional<std::int32_t> hint = std::nullopt, bool redraw = true);

    // Other properties.
    std::string KindName(std::optional<std::string_view> name = std::nullopt);
    bool MouseTrack(std::optional<bool> value = std::nullopt);
    // Links the control to a runtime element (and unlinks it) through the runtime's element
    // links; the runtime's answer. A null element links nothing.
    bool ConnectHelper(OrvWord element);
    bool DisconnectHelper();
    // Sends the window the helper request with the value, then keeps it.
    std::int32_t HelperFlag(std::optional<bool> value = std::nullopt);
    std::intptr_t GetSkin() const;
    // Which entry of the control's method table its caller was invoked through. A C++ member
    // cannot tell how it was reached, so this answers 0 ("cannot be told").
    std::int32_t GetCallerSlot() const { return 0; }

    // Free slots of the operation table: each takes only the control and does nothing.
    void ReservedA() {}
    void ReservedB() {}
    void ReservedC() {}

    // The binders of the control's own events.
    void OnSetFocus(ElementHandler handler);
    void OnKillFocus(ElementHandler handler);
    void OnMouseEnter(ElementHandler handler);
    void OnMouseLeave(ElementHandler handler);
    void OnClick(MouseHandler handler);
    void OnDropFiles(ParamHandler handler);

    // The control's position in the host window's client area, and a re-composition of a
    // rectangle given in its parent's coordinates.
    gfx::Point WindowOffset() const;
    void RedrawWindowRegion(float x, float y, float width, float height, bool present = true);

  protected:
    UiControlRecord& Record() { return f_; }
    virtual std::intptr_t PreMessageHook(const ControlMessage& message) { return 0; }
    virtual std::intptr_t HandleMessage(const ControlMessage& message) = 0;

    EventTable* Events() override { return f_.eventTable.get(); }
    std::intptr_t ElementParam() const override { return f_.handle.ToParam(); }

    // The paint bracket. Begin takes the area (control coordinates; none: the pending
    // `dirtyRect`), ends a running fade and, when the control fades, keeps its old look; it clears
    // the area unless asked not to. End has the area composed at once or faded in.
    PaintBlock BeginControlPaint(std::optional<gfx::RectF> rect = std::nullopt, bool clear = true);
    void EndControlPaint(PaintBlock& block);

    // Starts the fade from `snapshot` (the old look, control-sized) to the canvas: the fading
    // bit, UIM_ANIMATION_START, and the fade timer stepping `animationFrames` frames of
    // `animationInterval` ms. Nothing unless both are set.
    void StartFade(gfx::Surface snapshot);

  private:
    friend class UiWindow;
    friend HitResult HitTest(UiControl* last, gfx::Point point);
    friend void ComposeControls(UiWindow& window, const gfx::Rect& clip, int offsetX, int offsetY,
                                UiControl* first, UiControl* last, LazyBackground* background);

    // Runs `work` on the host window's thread: at once when this is that thread (or the control
    // has no window), else through a blocking send; `fallback` when the window is gone.
    template <typename R, typename F>
    R OnUiThread(R fallback, F&& work);

    std::intptr_t Attach(winsys::WindowId hwnd, std::int32_t kindId, std::int32_t width, std::int32_t height,
                         UiControl* parent, std::int32_t textRenderingHint);
    // Whether `object` is still the control behind `self`. Static, and comparing addresses only:
    // no member of a control that a handler deleted may be called, not even this test.
    static bool StillAlive(const UiControl* object, ControlHandle self);
    std::intptr_t CallClass(std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam);
    std::intptr_t ProcessDestroy();
    std::intptr_t DispatchMouse(std::uint32_t message, std::intptr_t lParam, ControlHandle self);
    void ApplyCursor(bool pressed);
    void InsertIntoTabChain();
    void RemoveFromTabChain();
    void LinkLast(UiControl*& first, UiControl*& last);
    void RecreateCanvas(std::int32_t width, std::int32_t height);
    void MakeCanvas(std::int32_t kindId, std::int32_t width, std::int32_t height);
    // Neither the control nor any of its ancestors is hidden or disabled: only such a control
    // takes the focus, from the keyboard, a mnemonic or the program.
    bool ShownAndEnabled() const;
    // Neither the control nor any of its ancestors is hidden, and some of it lies inside its
    // ancestors and the window's area.
    bool InSight() const;
    // The pending canvas made now (cleared, the whole control due for paint).
    void MakePendingCanvas();

    // Move, focus moves and teardown.
    std::intptr_t OnMoveOrSize(std::uint32_t message, std::uintptr_t wParam, const gfx::RectF& rect);
    std::intptr_t OnSetFocusMove(std::uintptr_t wParam);
    void OnKillFocusCleanup(bool forgetHover, bool sendLeave, bool releaseDescendantFocus);
    // After a move: the focused control, when it is this one or inside it and the move carried it
    // out of sight (a panel slid below the window's edge), gives up the focus, so keys typed
    // afterwards never reach a field nobody sees.
    void ReleaseFocusOutOfSight();
    void UnlinkControl();
    void ApplyAnchors();
    void AnimationTimerProc();
    void StartFadeTimer();
    // Unlinks, forgets and clears the control after its children went.
    void Teardown();

    UiControlRecord f_;
};

template <typename R, typename F>
R UiControl::OnUiThread(R fallback, F&& work) {
    const winsys::WindowId host = f_.hwnd;
    if (!host || winsys::IsWindowOfCurrentThread(host)) return work();
    std::optional<R> result;
    ControlMessageBlock block;
    block.call = [&](UiControl&) -> std::intptr_t {
        result.emplace(work());
        return 1;
    };
    // The block lives on this stack: the send returns only once the window has run it or has
    // dropped it unrun.
    winsys::SendMessage(host, UIM_CONTROL_MESSAGE, static_cast<std::uintptr_t>(f_.handle.ToParam()),
                        reinterpret_cast<std::intptr_t>(&block));
    return result ? std::move(*result) : fallback;
}

// Starts the window's timer `id` without a routine, so the window hears WM_TIMER; the window
// system's answer (0 when refused). The controls' message timers start with it.
std::uintptr_t SetWin32Timer(winsys::WindowId window, std::uintptr_t id, std::uint32_t interval);

// Runs the control's ProcessMessage at once on the calling thread (the UI thread); 0 for a dead
// handle.
std::intptr_t SendToControl(ControlHandle control, std::uint32_t message, std::uintptr_t wParam = 0,
                            std::intptr_t lParam = 0);
// Delivers the message through the control's window: the way any thread reaches a control. 0
// when the control or its window is gone.
std::intptr_t SendToControlViaWindow(ControlHandle control, std::uint32_t message, std::uintptr_t wParam = 0,
                                     std::intptr_t lParam = 0);
// Runs `call` with the control on its window's thread and answers its result; 0 at once when
// the control or its window is gone.
std::intptr_t CallOnControl(ControlHandle control, std::function<std::intptr_t(UiControl&)> call);

// State bits behind a handle: Has answers whether any of the bits is set; Set writes only when
// none is set yet, Clear only when any is set; both answer whether they wrote.
bool HasStateBits(ControlHandle control, std::uint32_t bits);
bool SetStateBits(ControlHandle control, std::uint32_t bits);
bool ClearStateBits(ControlHandle control, std::uint32_t bits);

// The control's canvas, kept between paints (the Windows control's canvas graphics): what
// measuring outside a paint draws against; none for a dead handle. Texts here measure from the
// font alone, so the kinds that measure outside a paint need no more than that. UI thread.
const gfx::Surface* MeasureGraphics(ControlHandle control);

// Destroys a run of siblings from `first` with all their descendants, deepest first.
void DestroyChildren(UiControl* first);

// The deepest visible, enabled control under a window point, searching from `last` backwards
// through its siblings.
HitResult HitTest(UiControl* last, gfx::Point point);

}  // namespace orvane
