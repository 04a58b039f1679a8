// Where the bar's parts lie, and the mapping between positions and pixels along the track.
#include <algorithm>
#include <cmath>
#include <string>

#include "ui/controls/ScrollBar.h"
#include "ui/controls/Tolerance.h"
#include "ui/core/SkinSource.h"

namespace orvane {

namespace {

// The theme's area under "ScrollBar" for a key word, or none.
std::optional<gfx::RectF> ThemeRect(const SkinSource* theme, const std::string& key) {
    // With no theme or no such key the caller falls back to zero: no margin and zero-length
    // arrows.
    if (!theme) return std::nullopt;
    const auto area = theme->RectF("ScrollBar", key);
    if (!area) return std::nullopt;
    return area->rect;
}

}  // namespace

// Arrow lengths come from the width (horizontal) or height (vertical) of the theme's normal arrow
// images, and the track fills the space between them. A missing image gives a zero-length arrow.
void ScrollBar::Layout(std::int32_t width, std::int32_t height) {
    const SkinSource* theme = SkinFor(GetSkin());
    const std::string prefix = Horizontal() ? "h_" : "v_";
    const auto grid = ThemeRect(theme, prefix + "gird");
    const double margin = grid ? (Horizontal() ? grid->x : grid->y) : 0;
    // The smallest thumb is twice the "gird" margin plus 10, truncated; a margin of 3 gives 16.
    minThumbLength_ = std::int32_t(std::trunc(2 * margin + 10));

    const float w = float(width), h = float(height);
    float arrows = 0;
    // visibleParts_ bits are 2 for the first arrow, 4 for the second arrow and 1 for the track
    // with its thumb; the default 7 lays out all three.
    if (visibleParts_ & 2) {
        const auto image = ThemeRect(theme, prefix + (Horizontal() ? "left_normal" : "up_normal"));
        const float length = image ? (Horizontal() ? image->width : image->height) : 0;
        firstArrowRect_ = Horizontal() ? gfx::RectF{0, 0, length, h} : gfx::RectF{0, 0, w, length};
        arrows += length;
    }
    if (visibleParts_ & 4) {
        const auto image = ThemeRect(theme, prefix + (Horizontal() ? "right_normal" : "down_normal"));
        const float length = image ? (Horizontal() ? image->width : image->height) : 0;
        secondArrowRect_ =
            Horizontal() ? gfx::RectF{w - length, 0, length, h} : gfx::RectF{0, h - length, w, length};
        arrows += length;
    }
    if (visibleParts_ & 1) {
        // The track starts where the first arrow ends and is shortened by both arrows' lengths.
        trackRect_ = Horizontal() ? gfx::RectF{firstArrowRect_.width, 0, w - arrows, h}
                                  : gfx::RectF{0, firstArrowRect_.height, w, h - arrows};
        ThumbGeometry();
    }
}

void ScrollBar::ThumbGeometry() {
    const double range = double(maximum_) - minimum_;
    const double track = LengthOf(trackRect_);
    // The thumb's share of the track is pageSize_ over the range: page 10, range 100 and a
    // 200-pixel track give 20 pixels. An empty or inverted range uses the minimum length, as does
    // any smaller result.
    thumbLength_ = range > 0 ? std::int32_t(std::trunc(pageSize_ * track / range)) : minThumbLength_;
    thumbLength_ = std::max(thumbLength_, minThumbLength_);
    thumbRect_ = trackRect_;
    double edge = PixelFromPosition();
    const double start = Along(trackRect_);
    // The thumb is kept inside the track; the end clamp comes last, so it wins when the thumb is
    // longer than the track.
    if (edge < start) edge = start;
    if (edge + thumbLength_ - (start + track) > kEpsilon) edge = start + track - thumbLength_;
    if (Horizontal()) {
        thumbRect_.x = float(edge);
        thumbRect_.width = float(thumbLength_);
    } else {
        thumbRect_.y = float(edge);
        thumbRect_.height = float(thumbLength_);
    }
}

// Maps position_ onto the free travel (track length minus thumb) against maximum_ - minimum_ -
// pageSize_. Track 200, thumb 20, range 100, page 10 and position 45 give start + 45 * 180 / 90 =
// start + 90. With no travel or no range the thumb sits at the track start.
std::int32_t ScrollBar::PixelFromPosition() const {
    const double start = Along(trackRect_);
    const double free = LengthOf(trackRect_) - thumbLength_;
    const double range = double(maximum_) - minimum_ - pageSize_;
    if (free <= 0 || range <= 0) return std::int32_t(std::trunc(start));
    return std::int32_t(std::trunc(start + position_ * free / range));
}

// The inverse mapping, truncated: with the same numbers start + 90 gives 45. Pixels at or before
// the start give minimum_, and pixels past the free travel are clamped to its end.
std::int32_t ScrollBar::PositionFromPixel(double pixel) const {
    const double start = Along(trackRect_);
    const double free = LengthOf(trackRect_) - thumbLength_;
    const double range = double(maximum_) - minimum_ - pageSize_;
    if (free <= 0 || range <= 0 || pixel <= start) return minimum_;
    if (pixel - (start + free) > kEpsilon) pixel = start + free;
    return std::int32_t(std::trunc((pixel - start) * range / free));
}

// Arrows are tested first and the thumb before the track, because the thumb lies inside the track
// rectangle.
int ScrollBar::HitTest(gfx::PointF point) const {
    if (PointInRectF(firstArrowRect_, point)) return kScrollPartFirstArrow;
    if (PointInRectF(secondArrowRect_, point)) return kScrollPartSecondArrow;
    if (PointInRectF(thumbRect_, point)) return kScrollPartThumb;
    if (PointInRectF(trackRect_, point)) return kScrollPartTrack;
    return kScrollPartNone;
}

}  // namespace orvane
