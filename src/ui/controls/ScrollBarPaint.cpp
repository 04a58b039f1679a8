// Drawing the bar from the theme's "ScrollBar" parts, and showing or hiding it by whether
// there is anything to scroll.
#include <string>

#include "ui/controls/ScrollBar.h"
#include "ui/core/SkinDrawing.h"

namespace orvane {

// For example kStatePressed, "h_" and "left_" give "h_left_down". The thumb passes an empty part,
// which gives "h_normal" at rest.
std::string ScrollBar::PartStateName(std::uint32_t state, std::string_view prefix, std::string_view part) {
    std::string name{prefix};
    name += part;
    name += state == kStateHover ? "highlight" : state == kStatePressed ? "down" : "normal";
    return name;
}

// Only the hot part takes the paint state; every other part is drawn normal.
int ScrollBar::HoverFilter(std::uint32_t paintState, int part, std::uint32_t& partState) const {
    partState = part == hotPart_ ? paintState : 0;
    return part != 0 && paintState != 0 ? part : 0;
}

void ScrollBar::Paint(std::uint32_t state) {
    if (!IsCreated()) return;
    PaintBlock block = BeginControlPaint();
    // With nothing to scroll, the position resets to 0 with a corrected notification. Bit 16 of
    // autoHideParts_ then hides the whole bar and shows it again once it can scroll.
    if (CanScroll()) {
        if (autoHideParts_ & 16) ClearStateBits(GetHandle(), kStateHidden);
    } else {
        if (position_ != 0) {
            position_ = 0;
            NotifyChanged(kScrollReasonCorrected);
        }
        if (autoHideParts_ & 16) SetStateBits(GetHandle(), kStateHidden);
    }
    const SkinSource* theme = SkinFor(block.theme);
    gfx::Surface& canvas = *block.canvas;
    const std::string prefix = Horizontal() ? "h_" : "v_";
    auto arrow = [&](int part, int hideBit, std::string_view name, const gfx::RectF& rect) {
        std::uint32_t partState = 0;
        HoverFilter(state, part, partState);
        // An arrow whose hide bit is set (4 first, 8 second) is skipped only at rest: no paint
        // state and not hot.
        if (partState == 0 && state == 0 && (autoHideParts_ & hideBit)) return;
        DrawSkinPart(theme, "ScrollBar", canvas, rect, PartStateName(partState, prefix, name), "", 2);
    };
    if (visibleParts_ & 2) arrow(kScrollPartFirstArrow, 4, Horizontal() ? "left_" : "up_", firstArrowRect_);
    if (visibleParts_ & 4)
        arrow(kScrollPartSecondArrow, 8, Horizontal() ? "right_" : "down_", secondArrowRect_);
    if (visibleParts_ & 1) {
        // An auto-hidden track still carries its thumb: lists show the thumb alone at rest.
        if (!(state == 0 && (autoHideParts_ & 1)))
            DrawSkinPart(theme, "ScrollBar", canvas, trackRect_, prefix + "bg", prefix + "bg_gird", 1);
        if (CanScroll()) {
            // The thumb is recomputed on each paint because the position may have moved since
            // Layout; bit 2 of autoHideParts_ hides it at rest.
            ThumbGeometry();
            std::uint32_t partState = 0;
            HoverFilter(state, kScrollPartThumb, partState);
            if (!(partState == 0 && state == 0 && (autoHideParts_ & 2)))
                DrawSkinPart(theme, "ScrollBar", canvas, thumbRect_, PartStateName(partState, prefix, ""),
                             prefix + "gird", 1);
        }
    }
    EndControlPaint(block);
}

}  // namespace orvane
