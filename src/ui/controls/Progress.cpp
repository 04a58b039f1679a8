/*
 * Draws a progress control from its stored range, colours and corner radius. Create fills the
 * fields, taking the corner radius from the host window when none is given, and each WM_PAINT or
 * UIM_REPAINT runs Paint. Paint fills the background within a rounded clip, uncovers a gradient
 * spanning the whole control only inside the bar rect from ProgressBarRect, then draws the border.
 * Virtual hooks are consulted at each stage, the message hook before any message. The bar's
 * painted length is kept in barLength_ for BarLength().
 */
#include "ui/controls/Progress.h"

#include <algorithm>
#include <cmath>

#include "platform/gfx/Region.h"
#include "platform/winsys/Message.h"
#include "ui/controls/Colours.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/core/Compositor.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

constexpr std::uint32_t kWindowColourAlpha = 204;
// The bar's rounded clip uses a corner ellipse this much smaller than the outer one: a radius of 8
// gives 5 for the bar.
constexpr std::int32_t kBarCornerShrink = 3;

// A rounded-rectangle region as the window system makes one: from the rect's truncated corner
// to one pixel past its far corner.
gfx::Region RoundRegion(const gfx::RectF& r, std::int32_t ellipse) {
    // For {2.7, 3.2, 10, 5} the region runs from (2, 3) to (13, 9).
    return gfx::Region::RoundRect(static_cast<int>(r.x), static_cast<int>(r.y),
                                  static_cast<int>(r.x + r.width + 1), static_cast<int>(r.y + r.height + 1),
                                  ellipse, ellipse);
}

}  // namespace

gfx::RectF ProgressBarRect(const gfx::RectF& outer, std::int32_t position, std::int32_t minimum,
                           std::int32_t maximum, bool vertical) {
    // The bar starts as the outer rect inset by 1 on every side; only its length along the axis is
    // replaced below.
    gfx::RectF bar{outer.x + 1, outer.y + 1, outer.width - 2, outer.height - 2};
    const double span = vertical ? bar.height : bar.width;
    const double range = static_cast<double>(maximum) - minimum;
    // Done in double so maximum - minimum cannot overflow int: inner width 98, position 30 and
    // range 0..100 give round(98 × 30 / 100) = round(29.4) = 29.
    const double length =
        range == 0 ? 0 : std::round(span * (static_cast<double>(position) - minimum) / range);
    if (vertical) {
        bar.height = static_cast<float>(length);
        // A vertical bar is anchored at the bottom: outer y 0, height 100 and length 49 give y =
        // 100 - 49 - 2 = 49.
        bar.y = static_cast<float>(outer.y + outer.height - length - 2);
    } else {
        bar.width = static_cast<float>(length);
    }
    return bar;
}

ControlHandle Progress::Create(ParentRef parent, int x, int y, int width, int height,
                               const ProgressOptions& options) {
    position_ = options.position;
    minimum_ = options.minimum;
    maximum_ = options.maximum;
    vertical_ = options.vertical;
    firstColor_ = options.firstColor;
    // Without a second colour both ends of the gradient are the first, which gives a flat fill.
    secondColor_ = options.secondColor.value_or(options.firstColor);
    borderColor_ = options.borderColor;
    backColor_ = options.backColor;
    if (options.cornerRadius) {
        cornerRadius_ = *options.cornerRadius;
    } else {
        // The radius comes from the window holding the parent control, or from the parent window
        // itself; a negative window radius becomes 0, and no window found gives square corners.
        const UiControl* parentControl = UiControl::FromHandle(parent.control());
        const UiWindow* window =
            parentControl ? parentControl->Window() : UiWindow::FromHwnd(parent.window());
        cornerRadius_ = window ? std::max(window->Fields().cornerRadius, 0) : 0;
    }
    ControlSettings settings;
    settings.visible = options.visible;
    settings.focusable = true;
    settings.tabStop = true;
    return CreateControl(parent, x, y, width, height, kProgressClassId, "Progress", settings);
}

std::int32_t Progress::Position(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, position_, value);
}
gfx::Argb Progress::FirstColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, firstColor_, value);
}
gfx::Argb Progress::SecondColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, secondColor_, value);
}
gfx::Argb Progress::BackColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, backColor_, value);
}

std::intptr_t Progress::HandleMessage(const ControlMessage& message) {
    // A nonzero answer from the hook ends handling before the cases below, so a derived kind can
    // take over any message, painting included.
    if (const std::intptr_t hooked = MessageHook(message)) return hooked;
    switch (message.id) {
        case winsys::WM_DESTROY:
            // Destroying zeroes the range, so any later paint sees a range of 0 and an empty bar.
            position_ = minimum_ = maximum_ = 0;
            return 0;
        case winsys::WM_PAINT:
        case UIM_REPAINT:
            Paint();
            return 0;
        default:
            return 0;
    }
}

gfx::Argb Progress::GradientColour(gfx::Argb color) const {
    // Only this exact value is replaced; any other colour, including white with a lower alpha, is
    // used as given.
    if (color != kProgressWindowColour) return color;
    return RgbToArgb(WindowBackColour(GetHandle()), kWindowColourAlpha);
}

void Progress::Paint() {
    PaintBlock block = BeginControlPaint();
    gfx::Painter& painter = *block.painter;
    gfx::RectF outer = block.boundsRect;
    // A derived kind may move or shrink outer here; the background, bar and border below are all
    // measured from the result.
    ContentRectHook(block, outer);
    const std::int32_t r = cornerRadius_;

    const bool ownBackground = BackgroundHook(block);
    // The background is skipped when the hook drew it or backColor_ is 0; the rounded clip keeps
    // the fill inside the corners, and the paint rect's clip is restored after.
    if (!ownBackground && backColor_ != 0) {
        if (r != 0) painter.SetClip(RoundRegion(outer, r), gfx::ClipOp::kIntersect);
        FillRectSolid(painter, outer, backColor_);
        painter.SetClip(block.paintRect);
    }

    const gfx::RectF bar = ProgressBarRect(outer, position_, minimum_, maximum_, vertical_);
    // Truncated to int for BarLength(); ProgressBarRect has already rounded it.
    barLength_ = static_cast<std::int32_t>(vertical_ ? bar.height : bar.width);
    // BarHook is asked first either way; a length of 0 or less, such as a position at or below the
    // minimum, draws no bar.
    if (!BarHook(block, bar) && barLength_ > 0) {
        if (r == 0)
            painter.SetClip(bar, gfx::ClipOp::kIntersect);
        else
            painter.SetClip(RoundRegion(bar, r - kBarCornerShrink), gfx::ClipOp::kIntersect);
        // The gradient spans outer, not the bar, so the clip reveals the part of one fixed
        // gradient lying under the bar: a half-full bar shows only the first half of the colour
        // change.
        const gfx::Argb first = GradientColour(firstColor_), second = GradientColour(secondColor_);
        if (vertical_)
            FillGradientRect(painter, outer, second, first, 1);
        else
            FillGradientRect(painter, outer, first, second, 0);
        painter.SetClip(block.paintRect);
    }

    // The border follows the background hook: when the hook drew the background, no border is
    // drawn here. Square corners get a one-pixel frame, rounded ones a one-pixel path with the
    // corner radius.
    if (!ownBackground) {
        if (r == 0)
            DrawFrame(*block.canvas, outer, borderColor_, std::nullopt, 1.0f);
        else
            DrawPathDashed(painter, outer, static_cast<float>(r), borderColor_, 0, 1.0f);
    }
    EndControlPaint(block);
}

}  // namespace orvane
