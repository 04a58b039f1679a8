/*
 * Keeps a scroll bar's position between minimum_ and RangeEnd() and reports changes through
 * UIN_SCROLL_CHANGED. Range setters store a value, run CorrectPosition, which clamps the position
 * and notifies with kScrollReasonCorrected, and repaint when asked. NotifyChanged also moves the
 * thumb rect's leading edge to the pixel for the position. HandleMessage sends pointer, wheel and
 * timer messages to the hit test, drag, press, wheel and repeat routines, with hotPart_ holding
 * the part last found under the pointer.
 */
#include "ui/controls/ScrollBar.h"

#include <cmath>

#include "platform/winsys/Constants.h"
#include "ui/controls/Tolerance.h"

namespace orvane {

using namespace winsys;

// Half-open test widened by kEpsilon: the left and top edges count as inside, the right and bottom
// ones do not, so a rect at x 0 and width 10 holds 0 and 9.9 but not 10.
bool PointInRectF(const gfx::RectF& rect, gfx::PointF point) {
    return point.x >= rect.x - kEpsilon && point.x < rect.x + rect.width - kEpsilon &&
           point.y >= rect.y - kEpsilon && point.y < rect.y + rect.height - kEpsilon;
}

ControlHandle ScrollBar::Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                                std::int32_t height, const ScrollBarOptions& options) {
    orientation_ = options.orientation;
    // orientation_ must be stored first, since Horizontal() reads it; without a page size the
    // bar's own length is used, so a horizontal bar 200 wide gets page size 200.
    pageSize_ = options.pageSize.value_or(Horizontal() ? width : height);
    minimum_ = options.minimum;
    maximum_ = options.maximum;
    pageStep_ = options.pageStep;
    arrowStep_ = options.arrowStep;
    trackNotify_ = options.trackNotify;
    visibleParts_ = options.visibleParts;
    autoHideParts_ = options.autoHideParts;
    position_ = minimum_;
    return CreateControl(parent, x, y, width, height, kScrollBarClassId, "ScrollBar",
                         ControlSettings{.visible = options.visible,
                                         .focusable = true,
                                         .tabStop = false,
                                         .tabStopIndex = 0,
                                         .drawTabStop = false,
                                         .animationInterval = 25,
                                         .animationFrames = 8});
}

bool ScrollBar::CanScroll() const {
    // The range must exceed the page by more than kEpsilon, computed in double: 0..100 with page
    // 100 cannot scroll.
    return double(maximum_) - minimum_ - pageSize_ > kEpsilon;
}

std::int32_t ScrollBar::RangeEnd() const {
    // Max 100, min 20 and page 10 give 70.
    return maximum_ - minimum_ - pageSize_;
}

void ScrollBar::NotifyChanged(int reason, bool drag) {
    // A hidden bar neither moves its thumb nor notifies.
    if (Fields().state & kStateHidden) return;
    if (IsCreated()) {
        // Only after creation is the thumb's leading edge, x or y by orientation, moved to the
        // position's pixel.
        const double edge = PixelFromPosition();
        (Horizontal() ? thumbRect_.x : thumbRect_.y) = float(edge);
    }
    // Drag steps are reported only with trackNotify_; every other reason notifies.
    if (drag && !trackNotify_) return;
    DispatchEvent(UIN_SCROLL_CHANGED, {position_, reason});
}

void ScrollBar::CorrectPosition() {
    // Clamps first to RangeEnd(), then to minimum_, each change notifying once. With 0..50 and
    // page 80, RangeEnd() is -30, so a position of 10 becomes -30 and then 0, with two
    // notifications.
    if (double(position_) - RangeEnd() > kEpsilon) {
        position_ = RangeEnd();
        NotifyChanged(kScrollReasonCorrected);
    }
    if (position_ < minimum_) {
        position_ = minimum_;
        NotifyChanged(kScrollReasonCorrected);
    }
}

bool ScrollBar::SetAndCorrect(std::int32_t& field, std::optional<std::int32_t> value, bool redraw) {
    // An empty or unchanged value does nothing, with no correction and no repaint, and gives
    // false.
    if (!value || *value == field) return false;
    field = *value;
    CorrectPosition();
    if (redraw) Paint(0);
    return true;
}

std::int32_t ScrollBar::Position(std::optional<std::int32_t> value, bool redraw) {
    if (value) {
        // Stored also when unchanged: the correction below may still apply.
        position_ = *value;
        CorrectPosition();
        if (redraw) Paint(0);
    }
    return position_;
}

std::int32_t ScrollBar::Minimum(std::optional<std::int32_t> value, bool redraw) {
    SetAndCorrect(minimum_, value, redraw);
    return minimum_;
}

std::int32_t ScrollBar::Maximum(std::optional<std::int32_t> value, bool redraw) {
    SetAndCorrect(maximum_, value, redraw);
    return maximum_;
}

std::int32_t ScrollBar::PageSize(std::optional<std::int32_t> value, bool redraw) {
    SetAndCorrect(pageSize_, value, redraw);
    return pageSize_;
}

std::int32_t ScrollBar::PageStep(std::optional<std::int32_t> value) {
    if (value) pageStep_ = *value;
    return pageStep_;
}

std::int32_t ScrollBar::ArrowStep(std::optional<std::int32_t> value) {
    if (value) arrowStep_ = *value;
    return arrowStep_;
}

bool ScrollBar::TrackNotify(std::optional<bool> value) {
    if (value) trackNotify_ = *value;
    return trackNotify_;
}

std::int32_t ScrollBar::VisibleParts(std::optional<std::int32_t> value) {
    // A new value lays the parts out again at the current size before repainting; the same value
    // does nothing.
    if (value && *value != visibleParts_) {
        visibleParts_ = *value;
        Layout(Fields().width, Fields().height);
        Paint(0);
    }
    return visibleParts_;
}

std::int32_t ScrollBar::AutoHideParts(std::optional<std::int32_t> value) {
    if (value && *value != autoHideParts_) {
        autoHideParts_ = *value;
        Paint(0);
    }
    return autoHideParts_;
}

void ScrollBar::OnChanged(ChangedHandler handler) {
    // An empty handler binds an empty function, removing any handler bound before.
    if (!handler) {
        BindEvent(UIN_SCROLL_CHANGED, {});
        return;
    }
    BindEvent(UIN_SCROLL_CHANGED, [handler = std::move(handler)](EventArgs args) -> std::intptr_t {
        // Missing arguments read as 0; NotifyChanged dispatches two values, so the third arrives
        // as 0. The first is passed unchanged, the others narrowed to int32.
        auto at = [&](std::size_t i) { return i < args.size() ? args[i] : 0; };
        return handler(at(0), std::int32_t(at(1)), std::int32_t(at(2)));
    });
}

std::intptr_t ScrollBar::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case UIM_INIT_CLASS:
            trackNotify_ = true;
            arrowStep_ = 1;
            pageStep_ = 10;
            maximum_ = 100;
            orientation_ = 1;
            visibleParts_ = 7;
            Focusable(true);
            TabStop(false);
            DrawTabStop(false);
            AnimationFrames(8, 25);
            return 0;
        case WM_CREATE:
        case WM_SIZE: {
            // Creation and resizing both lay the parts out from the size packed in the message.
            const gfx::Size size = message.PackedSize();
            Layout(size.width, size.height);
            return 0;
        }
        case WM_PAINT:
            Paint(0);
            // Position is clamped again after each paint, and any clamp is reported with
            // kScrollReasonCorrected.
            CorrectPosition();
            return 0;
        case UIM_MOUSE_LEAVE:
            hotPart_ = kScrollPartNone;
            // Leaving clears the hot part and sets 8 animation frames for the repaint.
            Record().animationFrames = 8;
            Paint(0);
            return 0;
        case WM_MOUSEMOVE:
            // The low bit of wParam is set while the left button is down: then only a thumb drag
            // acts; otherwise the part under the pointer is tracked and repainted in hover only
            // when it changes.
            if (message.wParam & 1) {
                if (hotPart_ == kScrollPartThumb) OnDrag(message.Position());
            } else {
                const int part = HitTest({float(message.Position().x), float(message.Position().y)});
                if (part != hotPart_) {
                    hotPart_ = part;
                    Record().animationFrames = 8;
                    Paint(kStateHover);
                }
            }
            return 0;
        case WM_LBUTTONDOWN:
            return OnPress(message.Position());
        case WM_LBUTTONUP:
            // A release after a thumb press reports kScrollReasonThumbReleased; any other release
            // sets the repeat timer to 0 and repaints in hover.
            if (hotPart_ == kScrollPartThumb) {
                NotifyChanged(kScrollReasonThumbReleased);
            } else {
                SetRepeatTimer(0);
                Paint(kStateHover);
            }
            return 0;
        case WM_MOUSEWHEEL:
            OnWheel(message.WheelDelta());
            return 0;
        case UIM_ANIMATION_END:
            // The frame count stays 0 until the next hover change or leave sets it to 8 again.
            Record().animationFrames = 0;
            return 0;
        case WM_TIMER:
            if (message.TimerId() == TimerId()) OnRepeat();
            return 0;
        default:
            return 0;
    }
}

}  // namespace orvane
