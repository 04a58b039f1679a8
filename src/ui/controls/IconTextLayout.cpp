/*
 * Places an icon and a one-line caption inside a content rectangle for one of seven arrangements.
 * The measurer sizes the caption first. Each arrangement then derives the icon's and the caption's
 * positions from the content rectangle, the offsets and the gap, truncating every stored value.
 */
#include "ui/controls/IconTextLayout.h"

#include <cmath>

namespace orvane {

namespace {

// The stand-in for an empty caption: one CJK character gives the height of one line.
constexpr char16_t kEmptyCaptionStandIn[] = u"\u6CC6";

// Truncates toward zero, so -2.7 becomes -2 rather than -3.
float Whole(double value) {
    return static_cast<float>(std::trunc(value));
}

}  // namespace

IconTextRects LayoutIconAndText(const TextMeasurer& measurer, gfx::Size icon, const gfx::RectF& content,
                                std::u16string_view caption, std::int32_t arrangement, std::int32_t offsetX,
                                std::int32_t offsetY, std::int32_t iconGap) {
    IconTextRects out;
    out.text = content;
    out.icon = {0, 0, 0, 0};
    out.measured =
        measurer.Measure(caption.empty() ? std::u16string_view(kEmptyCaptionStandIn) : caption, content);

    const double cx = content.x, cy = content.y, cw = content.width, ch = content.height;
    const double iw = icon.width, ih = icon.height;
    const double tw = out.measured.width, th = out.measured.height;
    const double dx = offsetX, dy = offsetY, g = iconGap;
    gfx::RectF& ir = out.icon;
    gfx::RectF& tr = out.text;
    auto sizeBoth = [&] {
        ir.width = Whole(iw);
        ir.height = Whole(ih);
        tr.width = Whole(tw);
        tr.height = Whole(th);
    };

    // For case 0 with content x 0 and width 100, a 16-wide icon, a gap of 4 and a caption 40 wide,
    // the pair is 60 wide: ir.x = trunc(40 / 2) = 20 and tr.x = 20 + 16 + 4 = 40.
    switch (arrangement) {
        case 0:
            sizeBoth();
            // Later positions build on ir.x or tr.width after they have already been truncated.
            ir.x = Whole(cx + (cw - (iw + g + tw)) / 2 + dx);
            ir.y = Whole(cy + (ch - ih) / 2 + dy);
            tr.x = Whole(ir.x + iw + g);
            // In this arrangement alone, the caption sits one pixel above the centred line.
            tr.y = Whole(cy + (ch - th) / 2 + dy - 1);
            break;
        case 1:
            sizeBoth();
            tr.x = Whole(cx + (cw - (iw + g + tw)) / 2 + dx);
            tr.y = Whole(cy + (ch - th) / 2 + dy);
            ir.x = Whole(tr.x + tw + g);
            ir.y = Whole(cy + (ch - ih) / 2 + dy);
            break;
        case 2:
            sizeBoth();
            ir.x = Whole(cx + (cw - iw) / 2 + dx);
            ir.y = Whole(cy + (ch - ih - g - th) / 2 + dy);
            tr.x = Whole(cx + (cw - tw) / 2 + dx);
            tr.y = Whole(ir.y + ih + g);
            break;
        case 3:
            sizeBoth();
            ir.x = Whole(cx + (cw - iw) / 2 + dx);
            ir.y = Whole(cy + (ch - ih) / 2 + dy);
            tr.x = Whole(cx + (cw - tw) / 2 + dx);
            tr.y = Whole(cy + (ch - th) / 2 + dy);
            break;
        case 4:
            sizeBoth();
            ir.x = Whole(cx + dx);
            ir.y = Whole(cy + (ch - ih) / 2 + dy);
            tr.x = Whole(ir.x + iw + g);
            tr.y = Whole(cy + (ch - th) / 2 + dy);
            // Here the caption's width is the rest of the content after the icon, the gap and the
            // x offset, not its measured width.
            tr.width = Whole(cw - iw - g - dx);
            break;
        case 5:
            sizeBoth();
            tr.x = Whole(cx + dx);
            tr.y = Whole(cy + (ch - th) / 2 + dy);
            tr.width = Whole(cw - iw - g - dx);
            ir.x = Whole(tr.x + tr.width + g);
            ir.y = Whole(cy + (ch - ih) / 2 + dy);
            break;
        case 6:
            sizeBoth();
            ir.x = Whole(cx + (cw - iw) / 2 + dx);
            ir.y = Whole(cy + dy);
            tr.x = Whole(cx + (cw - tw) / 2 + dx);
            tr.y = Whole(ir.y + ih + g);
            // The caption gets 5 pixels beyond its measured width.
            tr.width = Whole(tw + 5);
            break;
        default:
            break;
    }
    return out;
}

}  // namespace orvane
