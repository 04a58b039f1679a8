/*
 * Composes a window's controls onto its back buffer. ComposeControls walks a run of siblings and
 * blends each visible control's canvas at its alpha. A fading control may draw its own frame
 * through UIM_ANIMATION_FRAME, with CrossFade as the fallback. The focus frame comes from
 * DrawFrame, and children are composed by recursion with the offsets added up. When a
 * LazyBackground is given, it does the blending and must be settled before anything draws straight
 * onto the target.
 */
#include "ui/core/Compositor.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Blend.h"
#include "platform/gfx/Painter.h"
#include "ui/core/LazyBackground.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

// The canvas area over the target, scaled by alpha / 255 (OVER with a constant mask), limited to
// what the canvas holds and to the clip.
void BlendOver(gfx::Surface& target, const gfx::Rect& at, const gfx::Surface& canvas, gfx::Point from,
               unsigned alpha, const gfx::Region* clip, LazyBackground* background) {
    if (alpha == 0 || at.IsEmpty()) return;
    // The source is in canvas coordinates and clipped to the canvas; the target moves by as much
    // as the source was cut at its top-left. Example: from (-3, 0) with at.x 10 and width 20, the
    // source starts at 0 with width 17, and the target at x 13.
    const gfx::Rect source = gfx::Rect{from.x, from.y, at.width, at.height}.Intersected(canvas.bounds());
    if (source.IsEmpty()) return;
    const gfx::Rect onTarget{at.x + source.x - from.x, at.y + source.y - from.y, source.width, source.height};
    // With a lazy background the blend goes through it, and the clip is not passed on.
    if (background)
        background->BlendOver(onTarget, canvas, {source.x, source.y}, alpha);
    else
        gfx::AlphaBlendPixels(target, onTarget, canvas, source, alpha, true, clip);
}

// Truncates each field toward zero on its own.
gfx::Rect Truncated(const gfx::RectF& r) {
    return {int(r.x), int(r.y), int(r.width), int(r.height)};
}

}  // namespace

// The same last is handed down to the child runs. There the walk ends at last or at the end of the
// sibling chain.
void ComposeControls(UiWindow& window, const gfx::Rect& clip, int offsetX, int offsetY, UiControl* first,
                     UiControl* last, LazyBackground* background) {
    gfx::Surface& target = window.Record().backBuffer;
    const gfx::Region* border = window.Fields().borderRegion ? &*window.Fields().borderRegion : nullptr;
    for (UiControl* c = first; c; c = c == last ? nullptr : c->f_.nextSibling) {
        const UiControlRecord& f = c->f_;
        if (f.state & kStateHidden) continue;
        const gfx::Rect r{f.left, f.top, f.width, f.height};
        const gfx::Rect s = clip.Intersected(r);
        if (s.IsEmpty()) continue;
        // A pending canvas is painted now. If the handle no longer finds the control afterwards,
        // composing stops altogether, since c and its sibling link would be stale.
        if (f.canvasPending) {
            const ControlHandle self = f.handle;
            c->PaintPendingCanvas();
            if (UiControl::FromHandle(self) != c) return;
        }
        // Alpha is clamped to 0..255. A disabled control without its own disabled look gets half,
        // so 255 becomes 127.
        unsigned alpha = static_cast<unsigned>(std::clamp(f.alpha, 0, 255));
        const bool dimmed = (f.state & kStateDisabled) && f.ownDisabledLook != 1;
        if (dimmed) alpha = alpha / 2;
        // A fade frame is drawn only while the frame index is short of the frame count and a
        // snapshot exists. On the last frame the canvas is blended normally.
        const bool fadeFrame =
            !dimmed && (f.state & kStateFading) && f.animationFrame != f.animationFrames && f.fadeSnapshot;
        if (fadeFrame) {
            // The control draws its own frame, anywhere: the background is laid down first.
            if (background) background->SettleAll();
            // The scratch surface covers only the visible part. If it cannot be made, the control
            // is left undrawn in this pass.
            auto scratch = gfx::Surface::Create(s.width, s.height);
            if (scratch) {
                FadeFrameBlock block{&target,
                                     &f.canvas,
                                     &*f.fadeSnapshot,
                                     &*scratch,
                                     gfx::RectF::From(r),
                                     gfx::RectF::From(s),
                                     f.animationFrame,
                                     f.animationFrames,
                                     f.fadeProgress,
                                     f.alpha,
                                     offsetX,
                                     offsetY};
                const ControlHandle self = f.handle;
                const std::intptr_t answer =
                    c->ProcessMessage(UIM_ANIMATION_FRAME, 0, reinterpret_cast<std::intptr_t>(&block));
                // The control may have gone while it drew its frame.
                if (UiControl::FromHandle(self) != c) return;
                // An answer of 0 means the control did not draw the frame, so the default
                // cross-fade runs.
                if (answer == 0) CrossFade(block);
            }
        } else if (!f.canvasBlank) {
            // An all-clear canvas blended over changes no pixel; reading it would only touch
            // memory (a large canvas never drawn on has no pages yet).
            BlendOver(target, s.Translated(offsetX, offsetY), f.canvas, {s.x - r.x, s.y - r.y}, alpha, border,
                      background);
        }
        // The focus frame starts as the whole control, is adjusted by ContentRect, and is drawn
        // dashed. It is clipped to the visible part and the border region, and the background
        // under it is settled first, because it draws straight on the target.
        if (c == window.Fields().keyboardFocusControl && f.drawTabStop) {
            gfx::RectF frame{0, 0, float(r.width), float(r.height)};
            c->ContentRect(frame);
            frame.x += r.x + offsetX;
            frame.y += r.y + offsetY;
            gfx::Region frameClip(s.Translated(offsetX, offsetY));
            if (background) background->Settle(s.Translated(offsetX, offsetY));
            if (border) frameClip.Intersect(*border);
            DrawFrame(target, frame, 4, 0x51000000, 1.0f, &frameClip);
        }
        // Children are composed in this control's coordinates: the clip moves by -left and -top,
        // and the offsets grow by left and top.
        if (f.firstChild)
            ComposeControls(window, s.Translated(-r.x, -r.y), offsetX + r.x, offsetY + r.y, f.firstChild,
                            last, background);
    }
}

// The target area is saved into scratch, the snapshot is laid over the target and the canvas over
// the saved copy. That copy is then blended over the target at alpha times progress, so alpha 255
// at progress 0.4 gives weight 102.
void CrossFade(FadeFrameBlock& b) {
    // If any surface is missing, the frame is skipped.
    if (!b.target || !b.canvas || !b.snapshot || !b.scratch) return;
    const gfx::Rect c = Truncated(b.clip);
    const gfx::Rect q = Truncated(b.control);
    const gfx::Rect onTarget{c.x + b.offsetX, c.y + b.offsetY, c.width, c.height};
    const gfx::Rect inControl{c.x - q.x, c.y - q.y, c.width, c.height};
    const gfx::Rect inScratch{0, 0, c.width, c.height};
    gfx::CopyPixels(*b.scratch, {0, 0}, *b.target, onTarget);
    gfx::AlphaBlendPixels(*b.target, onTarget, *b.snapshot, inControl, 255, true);
    gfx::AlphaBlendPixels(*b.scratch, inScratch, *b.canvas, inControl, 255, true);
    const double weight = std::clamp(b.alpha * b.progress, 0.0, 255.0);
    gfx::AlphaBlendPixels(*b.target, onTarget, *b.scratch, inScratch, static_cast<unsigned>(weight), false);
}

// Type 0 draws nothing. Types 1 and 2 draw shade and light lines in opposite corners, 3 a solid
// rectangle in grey by default, and 4 a dashed one in translucent black by default. Rectangles are
// w - 1 by h - 1, so their edges stay inside the box.
void DrawFrame(gfx::Surface& target, const gfx::RectF& f, std::uint32_t type, std::optional<gfx::Argb> colour,
               float width, const gfx::Region* clip) {
    if (type == 0) return;
    gfx::Painter painter(target);
    if (clip) painter.SetClip(*clip);
    const float x = f.x, y = f.y, w = f.width, h = f.height;
    auto line = [&](gfx::Argb c, float x1, float y1, float x2, float y2) {
        painter.DrawLine({x1, y1}, {x2, y2}, gfx::Pen(c, width));
    };
    constexpr gfx::Argb kShade = 0x6E000000, kLight = 0xF5FFFFFF;
    switch (type) {
        case 1:
            line(kShade, x, y, x + w - 1, y);
            line(kShade, x, y, x, y + h - 1);
            line(kLight, x, y + h - 1, x + w, y + h - 1);
            line(kLight, x + w - 1, y, x + w - 1, y + h - 1);
            break;
        case 2:
            line(kLight, x, y, x + w - 2, y);
            line(kLight, x, y, x, y + h - 2);
            line(kShade, x, y + h - 1, x + w - 1, y + h - 1);
            line(kShade, x + w - 1, y, x + w - 1, y + h - 2);
            break;
        case 3:
            painter.DrawRect({x, y, w - 1, h - 1}, gfx::Pen(colour.value_or(0xFF646464), width));
            break;
        case 4: {
            gfx::Pen pen(colour.value_or(0x51000000), width);
            pen.dash = gfx::DashStyle::kDash;
            painter.DrawRect({x, y, w - 1, h - 1}, pen);
            break;
        }
        default:
            // Any other type is used as the ARGB pen colour itself, and colour is ignored.
            painter.DrawRect({x, y, w - 1, h - 1}, gfx::Pen(type, width));
            break;
    }
}

}  // namespace orvane
