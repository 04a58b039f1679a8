// The pointer on the bar: arrow and track presses with their repeat, thumb drags, the wheel.
#include <algorithm>
#include <cmath>

#include "ui/controls/ScrollBar.h"
#include "ui/controls/Tolerance.h"

namespace orvane {

void ScrollBar::StepBack(std::int32_t amount) {
    position_ = std::max(position_ - amount, minimum_);
}

void ScrollBar::StepForward(std::int32_t amount) {
    position_ = std::min(position_ + amount, RangeEnd());
}

// The press acts on hotPart_, the part last tracked under the pointer, and uses the point only for
// its coordinate along the bar.
std::intptr_t ScrollBar::OnPress(gfx::Point point) {
    const double c = Coordinate(point);
    int reason = kScrollReasonCorrected;
    switch (hotPart_) {
        case kScrollPartThumb:
            // dragAnchor_ keeps the pointer's offset into the thumb so OnDrag can move the thumb's
            // leading edge; a thumb press starts no repeat.
            dragAnchor_ = std::int32_t(std::trunc(c - Along(thumbRect_)));
            Paint(kStatePressed);
            NotifyChanged(kScrollReasonThumbMoved);
            return 0;
        case kScrollPartFirstArrow:
            // At either end of the range nothing happens: no step, no repeat and no notification.
            if (position_ == minimum_) return 0;
            StepBack(arrowStep_);
            reason = kScrollReasonFirstArrow;
            break;
        case kScrollPartSecondArrow:
            if (!CanScroll()) return 0;
            StepForward(arrowStep_);
            reason = kScrollReasonSecondArrow;
            break;
        case kScrollPartTrack:
            if (!CanScroll()) return 0;
            // A press past the thumb's far end pages forward, otherwise back. dragAnchor_ becomes
            // the position under the pointer, less one thumb length when going forward, and
            // OnRepeat stops there.
            if (c - (Along(thumbRect_) + LengthOf(thumbRect_)) > kEpsilon) {
                reason = kScrollReasonPageForward;
                pageDelta_ = pageStep_;
                dragAnchor_ = PositionFromPixel(c - thumbLength_);
            } else {
                reason = kScrollReasonPageBack;
                pageDelta_ = -pageStep_;
                dragAnchor_ = PositionFromPixel(c);
            }
            // The upper bound is raised to minimum_ so std::clamp never gets a bound below its
            // lower one.
            position_ = std::clamp(position_ + pageDelta_, minimum_, std::max(minimum_, RangeEnd()));
            break;
        default:
            break;
    }
    // The first step happened on the press; the repeat follows every interval from now on.
    SetRepeatTimer(kScrollRepeatMs);
    Paint(kStatePressed);
    NotifyChanged(reason);
    return 0;
}

// Each timer tick repeats the held part's step. The repeat stops at either end of the range or, on
// the track, once the position reaches dragAnchor_. Paging forward by 10 from 0 toward an anchor
// of 35, the press gives 10, ticks give 20, 30 and 40, and 40 stops it.
void ScrollBar::OnRepeat() {
    int reason = kScrollReasonCorrected;
    bool stop = false;
    switch (hotPart_) {
        case kScrollPartFirstArrow:
            position_ -= arrowStep_;
            if (position_ <= minimum_) {
                position_ = minimum_;
                stop = true;
            }
            reason = kScrollReasonFirstArrow;
            break;
        case kScrollPartSecondArrow:
            position_ += arrowStep_;
            if (double(position_) >= RangeEnd() - kEpsilon) {
                position_ = RangeEnd();
                stop = true;
            }
            reason = kScrollReasonSecondArrow;
            break;
        case kScrollPartTrack:
            position_ += pageDelta_;
            if (pageDelta_ < 0) {
                if (position_ <= minimum_) {
                    position_ = minimum_;
                    stop = true;
                } else {
                    stop = position_ <= dragAnchor_;
                }
                reason = kScrollReasonPageBack;
            } else {
                if (double(position_) >= RangeEnd() - kEpsilon) {
                    position_ = RangeEnd();
                    stop = true;
                } else {
                    stop = position_ >= dragAnchor_;
                }
                reason = kScrollReasonPageForward;
            }
            break;
        default:
            // The pointer has left the bar.
            SetRepeatTimer(0);
            return;
    }
    // The last step is still painted and reported after the timer stops.
    if (stop) SetRepeatTimer(0);
    Paint(kStatePressed);
    NotifyChanged(reason);
}

void ScrollBar::OnDrag(gfx::Point point) {
    // No animation frames while dragging, so the thumb follows at once.
    Record().animationFrames = 0;
    // Subtracting the anchor maps the pointer back to the thumb's leading edge. A move that lands
    // on the same position paints and notifies nothing.
    const std::int32_t moved = PositionFromPixel(Coordinate(point) - dragAnchor_);
    if (moved == position_) return;
    position_ = moved;
    Paint(kStatePressed);
    NotifyChanged(kScrollReasonThumbMoved, true);
}

void ScrollBar::OnWheel(int delta) {
    // A positive delta scrolls back and any other delta scrolls forward, by the arrow step; wheel
    // changes are reported as thumb moves.
    if (delta > 0) {
        if (position_ == minimum_) return;
        StepBack(arrowStep_);
    } else {
        if (!CanScroll()) return;
        StepForward(arrowStep_);
    }
    // The bar is hot while the pointer is over one of its parts.
    Paint(hotPart_ != kScrollPartNone ? kStateHover : 0);
    NotifyChanged(kScrollReasonThumbMoved);
}

}  // namespace orvane
