// Where an icon and a one-line caption go inside a content rectangle: the seven arrangements the
// buttons and the list rows share. Computes rectangles only; nothing is drawn.
//
// How to call it (a list row, a button face):
//
//     CharacterRangeMeasurer measurer(font, format);        // CharacterRanges.h: the real text
//     IconTextRects rects = LayoutIconAndText(measurer, iconSize, rowRect, caption,
//                                             arrangement, offsetX, offsetY, iconGap);
//     draw the icon at rects.icon's origin (natural size), the caption in rects.text.
//
// Any TextMeasurer will do (tests use a fixed one). An empty caption is measured as the single
// character U+6CC6 so that the pair keeps the height of one line.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/gfx/Geometry.h"

namespace orvane {

// 0 icon left of the caption, the pair centred; 1 caption left of the icon, the pair centred;
// 2 icon above the caption, centred; 3 both centred (caption over the icon); 4 icon at the left
// edge, the caption fills the rest; 5 caption from the left edge, icon at its right end; 6 icon
// at the top edge, caption below.
inline constexpr std::int32_t kArrangementCount = 7;

// What a caption measures when laid out in a rectangle: the bounds of its characters, the width
// already grown by 2 as MeasureCharacterRanges reports it.
class TextMeasurer {
  public:
    virtual ~TextMeasurer() = default;
    virtual gfx::SizeF Measure(std::u16string_view caption, const gfx::RectF& layout) const = 0;
};

struct IconTextRects {
    gfx::RectF text;      // starts as the content rect
    gfx::RectF icon;      // starts empty at (0, 0); its size is the icon's
    gfx::SizeF measured;  // the caption's measured size
};

// Every coordinate and size is truncated toward zero when it is stored; an arrangement outside
// 0..6 leaves both rectangles as they start.
IconTextRects LayoutIconAndText(const TextMeasurer& measurer, gfx::Size icon, const gfx::RectF& content,
                                std::u16string_view caption, std::int32_t arrangement, std::int32_t offsetX,
                                std::int32_t offsetY, std::int32_t iconGap);

}  // namespace orvane
