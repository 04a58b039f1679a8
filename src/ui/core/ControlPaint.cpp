// The paint bracket of a control: what a paint keeps of the old look for a fade, and how the new
// look reaches the window.
#include <utility>

#include "platform/gfx/Blend.h"
#include "platform/winsys/Timer.h"
#include "ui/core/AnimationRunner.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

// A control with fade frames cross-fades each new look over the old one, unless animations are
// switched off: then the new look shows at once, as at the fade's end.
bool Fades(const UiControlRecord& f) {
    return f.animationFrames != 0 && f.animationInterval != 0 && !AnimationsSwitchedOff();
}

}  // namespace

PaintBlock UiControl::BeginControlPaint(std::optional<gfx::RectF> rect, bool clear) {
    // A first paint covers the whole new canvas, whatever area was asked.
    if (f_.canvasPending) {
        MakePendingCanvas();
        rect.reset();
    }
    const gfx::RectF old = f_.dirtyRect;
    if (rect)
        f_.dirtyRect = *rect;
    else
        rect = old;
    UiWindow* window = Window();
    PaintBlock block;
    block.hwnd = f_.hwnd;
    block.window = f_.window;
    block.theme = window ? window->Fields().themeHandle : 0;
    block.canvas = &f_.canvas;
    block.paintRect = *rect;
    block.boundsRect = {0, 0, float(f_.right - f_.left), float(f_.bottom - f_.top)};
    block.clear = clear;
    block.state = f_.state;
    block.blank = std::exchange(f_.canvasBlank, false);
    f_.paintBracketed = true;

    if (window && window->Fields().updatesEnabled && f_.composited == 1) {
        const ControlHandle self = f_.handle;
        bool snapshotDue = true;
        if (f_.state & kStateFading) {
            winsys::KillTimer(f_.hwnd, FadeTimerId());
            if (f_.fadeSnapshot && old.width == rect->width && old.height == rect->height)
                snapshotDue = false;
            else
                f_.fadeSnapshot.reset();
            f_.state &= ~kStateFading;
            f_.animationFrame = 0;
            // The interrupted fade's area shows the plain look at once.
            RedrawWindowRegion(old.x + f_.left, old.y + f_.top, old.width, old.height, true);
            if (!StillAlive(this, self)) return block;
        }
        if (Fades(f_)) {
            const gfx::Rect bounds{0, 0, int(block.boundsRect.width), int(block.boundsRect.height)};
            if (snapshotDue)
                f_.fadeSnapshot = gfx::Surface::Create(std::max(bounds.width, 1), std::max(bounds.height, 1));
            // The old look at the control's alpha, blended over a fresh or a reused snapshot.
            if (f_.fadeSnapshot)
                gfx::AlphaBlendPixels(*f_.fadeSnapshot, bounds.Intersected(f_.fadeSnapshot->bounds()),
                                      f_.canvas, bounds.Intersected(f_.canvas.bounds()),
                                      static_cast<unsigned>(std::clamp(f_.alpha, 0, 255)), false);
        }
    }
    block.painter = std::make_unique<gfx::Painter>(f_.canvas);
    block.painter->SetClip(block.paintRect);
    if (clear && !block.blank) block.painter->Clear(0);
    return block;
}

void UiControl::EndControlPaint(PaintBlock& block) {
    block.painter.reset();
    f_.canvas.Flush();
    if (block.blank && block.leftBlank) f_.canvasBlank = true;
    const UiWindow* window = Window();
    if (!window || !window->Fields().updatesEnabled || f_.composited != 1 || (f_.state & kStateHidden))
        return;
    f_.dirtyRect = block.paintRect;
    if (!Fades(f_)) {
        RedrawWindowRegion(block.paintRect.x + f_.left, block.paintRect.y + f_.top, block.paintRect.width,
                           block.paintRect.height, true);
        f_.dirtyRect = {0, 0, float(f_.width), float(f_.height)};
        return;
    }
    StartFadeTimer();
}

const gfx::Surface* MeasureGraphics(ControlHandle control) {
    const UiControl* c = UiControl::FromHandle(control);
    return c ? &c->Fields().canvas : nullptr;
}

}  // namespace orvane
