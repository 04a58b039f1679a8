// Drawing the list: the whole control, the header, rows into the row cache and the cache onto
// the canvas. Tints follow the opacity of the list's window.
#include <algorithm>
#include <cmath>

#include "ui/controls/IconTextLayout.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/StringFormat.h"
#include "ui/controls/TextDrawing.h"
#include "ui/controls/Tolerance.h"
#include "ui/core/Compositor.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

// Truncates toward zero, so 2.7 gives 2 and -2.7 gives -2, and all header and cell x positions
// land on whole pixels.
float Whole(double value) {
    return float(std::trunc(value));
}

// Rounds outward so the integer rectangle covers every pixel the float one touches: x 1.5 and
// width 2 give x 1 and width ceil(3.5) - 1 = 3.
gfx::Rect ToRect(const gfx::RectF& r) {
    return {int(std::floor(r.x)), int(std::floor(r.y)), int(std::ceil(r.x + r.width) - std::floor(r.x)),
            int(std::ceil(r.y + r.height) - std::floor(r.y))};
}

// When the rectangles do not overlap, the result keeps the overlap's corner but has zero size,
// which is why callers test width and height before painting.
gfx::RectF Intersect(const gfx::RectF& a, const gfx::RectF& b) {
    const float l = std::max(a.x, b.x), t = std::max(a.y, b.y);
    const float r = std::min(a.x + a.width, b.x + b.width), bottom = std::min(a.y + a.height, b.y + b.height);
    if (r <= l || bottom <= t) return {l, t, 0, 0};
    return {l, t, r - l, bottom - t};
}

// What a cell's text measures on one line, widened by 2 as the layout expects.
class CellTextMeasurer : public TextMeasurer {
  public:
    CellTextMeasurer(const FontHandle& font, const StringFormat& format) : font_(font), format_(format) {}
    // A failed measurement gives an empty size; otherwise the width is the measured width plus 2,
    // capped at the layout width, and a negative layout width counts as 0.
    gfx::SizeF Measure(std::u16string_view caption, const gfx::RectF& layout) const override {
        const auto bounds = MeasureString(caption, font_, format_, layout);
        if (!bounds) return {};
        return {std::min(bounds->width + 2, std::max(layout.width, 0.0f)), bounds->height};
    }

  private:
    // Held by reference, so the font and format must outlive the measurer; both callers declare
    // them just before it in the same loop body.
    const FontHandle& font_;
    const StringFormat& format_;
};

// The cells' format: one line, trimmed with an ellipsis character, in the column's alignment.
StringFormat CellFormat(std::int32_t alignment) {
    // The returned format is built fresh for each cell, so one column's alignment never carries
    // over to the next.
    StringFormat format = CreateStringFormat(kFormatNoWrap);
    format.trimming = 3;
    format.alignment = alignment;
    return format;
}

// A vertical gradient from transparent to the colour.
gfx::Brush FadeDown(const gfx::RectF& rect, gfx::Argb colour) {
    // Masking the colour with 0x00FFFFFF keeps its RGB but zeroes the alpha, so the top edge is
    // transparent and the bottom edge has the full colour.
    return gfx::Brush::LinearFromRect(rect, colour & 0x00FFFFFF, colour, gfx::GradientMode::kVertical);
}

}  // namespace

// With no window, or a negative window alpha, this gives 255; any other value is clamped into
// 0..255.
unsigned ListBox::WindowAlpha() const {
    const UiWindow* window = Window();
    if (!window || window->Fields().alpha < 0) return 255;
    return unsigned(std::clamp(window->Fields().alpha, 0, 255));
}

// Tints are the window's background RGB at the given alpha; with no window the RGB is 0.
gfx::Argb ListBox::WindowColour(unsigned alpha) const {
    const UiWindow* window = Window();
    return RgbToArgb(window ? window->Fields().backgroundColor : 0, alpha);
}

// Draws the control's background and frame, then the header and the visible rows from the row
// cache.
void ListBox::Paint() {
    if (!IsCreated()) return;
    const gfx::RectF client{0, 0, float(Fields().width), float(Fields().height)};
    // Every area below is filled again at once: the bracket need not clear it first.
    PaintBlock block = BeginControlPaint(client, false);
    gfx::Painter& p = *block.painter;
    p.SetClip(client, gfx::ClipOp::kIntersect);
    p.Clear(backgroundColour_);
    DrawFrame(*block.canvas, client, borderColour_);
    EndControlPaint(block);
    // The header and the rows paint inside the same composed area: no separate presents.
    const std::int32_t composited = Fields().composited;
    Record().composited = 0;
    DrawHeader(0, 0, false);
    DrawRowsArea(false);
    Record().composited = composited;
    // The saved composited value is restored before this test; only the value 1 leads to one
    // redraw of the control's whole area at its left/top position.
    if (composited == 1)
        RedrawWindowRegion(float(Fields().left), float(Fields().top), client.width, client.height);
}

// `column` and `state` choose one header cell to draw highlighted. A list whose canvas is still
// pending draws nothing, and neither does a list whose header is hidden.
void ListBox::DrawHeader(std::int32_t column, std::int32_t state, bool standalone) {
    if (!IsCreated() || !HeaderShown() || Fields().canvasPending) return;
    PaintBlock block = BeginControlPaint(headerRect_, false);
    gfx::Painter& p = *block.painter;
    p.SetClip(headerRect_);
    p.Clear(backgroundColour_);
    const gfx::RectF client{0, 0, float(Fields().width), float(Fields().height)};
    // The frame is redrawn, clipped to the header, because the Clear above wiped the frame pixels
    // inside the header.
    if (borderColour_ != 0) {
        const gfx::Region clip(ToRect(headerRect_));
        DrawFrame(*block.canvas, client, borderColour_, std::nullopt, 1.0f, &clip);
    }
    const unsigned alpha = WindowAlpha();
    // With the window alpha at 255, the default header fade ends at alpha 255 * 0.2 = 51.
    if (!HeaderBackgroundHook(p, headerRect_))
        p.FillRect(headerRect_, FadeDown(headerRect_, WindowColour(unsigned(alpha * 0.2))));

    UiImageList images;
    if (headerImageList_) images.AttachHandle(headerImageList_);
    const FontHandle font = FontOrDefault(Fields().font);
    // Columns start at the header's left edge moved by the horizontal scroll, so scrolled columns
    // are laid out to the left of the visible area.
    float x = Whole(headerRect_.x - scrollX_);
    for (std::int32_t index = 1; index <= ColumnCount(); ++index) {
        const ListColumn& c = columns_[std::size_t(index - 1)];
        const gfx::RectF cell{x, headerRect_.y, float(c.width), headerRect_.height};
        // A column whose width is 0 draws nothing: no text, no separator and no sort arrow.
        if (std::fabs(double(c.width)) <= kEpsilon) continue;
        // The highlighted cell is first cleared back to the plain background, so its tint replaces
        // the header fade instead of being added on top of it.
        if (index == column && (state == kStateHover || state == kStatePressed)) {
            p.SetClip(Intersect(cell, headerRect_));
            p.Clear(backgroundColour_);
            p.SetClip(headerRect_);
            if (!HeaderHighlightHook(p, cell, index, state)) {
                // At alpha 255, hover gives 102 and press gives 153; the floors of 21 and 51 keep
                // the highlight visible when the window is almost transparent.
                const unsigned tint = state == kStateHover ? std::max(21u, unsigned(alpha * 0.4))
                                                           : std::max(51u, unsigned(alpha * 0.6));
                p.FillRect(cell, FadeDown(cell, WindowColour(tint)));
            }
        }
        // The content area is inset 2 px on the left and top and 3 px on the right, which leaves
        // room for the 1 px separator at the column's right edge.
        const gfx::RectF content{cell.x + 2, cell.y + 2, cell.width - 5, cell.height - 4};
        const StringFormat format = CellFormat(c.alignment);
        const CellTextMeasurer measurer(font, format);
        const std::u16string title = AnsiToWide(c.title);
        const gfx::Surface* image = images.GetImage(c.image);
        const gfx::Size imageSize = image ? image->size() : gfx::Size{};
        const IconTextRects rects = LayoutIconAndText(measurer, imageSize, content, title, 4, 0, 0, 2);
        gfx::RectF imageRect = rects.icon, textRect = rects.text;
        // When the hook handles the cell, the image, the text and the separator are all skipped,
        // but the sort arrow below is still drawn.
        if (!HeaderCellHook(p, content, c.tag, index, imageRect, textRect)) {
            if (image) p.DrawSurface(*image, gfx::PointF{imageRect.x, imageRect.y});
            DrawTextWithEffect(p, textRect, title, font, textColour_, format);
            const gfx::RectF separator{x + c.width - 1, content.y - 1, 1, content.height + 2};
            p.FillRect(separator, FadeDown(separator, 0x33000000));
        }
        if (c.sortState != 0) {
            // For alignment 2 the arrow sits 14 px left of the content's right edge minus the
            // measured text width; otherwise it sits 4 px after the end of the text.
            const float x0 = c.alignment == 2 ? Whole(content.x + content.width - rects.measured.width - 14)
                                              : Whole(textRect.x + rects.measured.width + 4);
            const bool up = c.sortState == 1;
            // Both arrows cover the same rows. With content y 2 and height 20 the middle is 12: up
            // has base 14 and tip 10, and down has base 10 and tip 14.
            const float base =
                up ? Whole(content.y + content.height / 2 + 2) : Whole(content.y + content.height / 2 - 2);
            const std::vector<gfx::PointF> arrow{
                {x0, base}, {x0 + 4, up ? base - 4 : base + 4}, {x0 + 8, base}};
            p.FillPolygon(arrow, gfx::Brush::Solid(WindowColour(153)));
            p.DrawPolygon(arrow, gfx::Pen(WindowColour(153)));
        }
        x = Whole(x + c.width);
    }
    // A faint 1 px line along the header's bottom edge separates it from the rows.
    p.FillRect({headerRect_.x, headerRect_.y + headerRect_.height - 1, headerRect_.width, 1},
               gfx::Brush::Solid(0x33000000));
    EndControlPaint(block);
}

// The cache holds every row in its own coordinates, so it is drawn shifted up by the vertical
// scroll offset, and the clip keeps only the rows area.
void ListBox::DrawCache(gfx::Painter& painter) {
    painter.DrawSurface(rowCache_, gfx::PointF{rowsRect_.x, rowsRect_.y - float(VerticalOffset())});
}

void ListBox::DrawRowsArea(bool standalone) {
    if (!IsCreated() || Fields().canvasPending) return;
    PaintBlock block = BeginControlPaint(rowsRect_, false);
    gfx::Painter& p = *block.painter;
    // The background is cleared only when this call stands alone; when Paint calls it, Paint has
    // already cleared the whole control.
    if (standalone && !RowsBackgroundHook(p, rowsRect_)) p.Clear(backgroundColour_);
    p.SetClip(RowsClip(), gfx::ClipOp::kIntersect);
    DrawCache(p);
    EndControlPaint(block);
}

// Redraws one row's band in the row cache and, when `commit` is true, shows it on screen. The
// result is RowRect's answer, even when nothing was drawn.
bool ListBox::DrawRow(std::int32_t row, bool commit) {
    gfx::RectF r;
    const bool valid = RowRect(row, r);
    // Rows from topRow_ through topRow_ + visibleRows_ are drawn; the extra row is the one that is
    // partly visible at the bottom.
    if (row < topRow_ || row > topRow_ + visibleRows_ || rowCache_.empty() || !IsCreated()) return valid;

    // The band spans the cache's full width, so clearing it also erases anything left past the
    // last column.
    const gfx::RectF band{0, r.y, float(rowCache_.width()), r.height};
    // cacheInkBottom_ only grows: it records the lowest cache pixel row that any row band has
    // touched.
    cacheInkBottom_ = std::max(cacheInkBottom_, int(std::ceil(band.y + band.height)));
    gfx::Painter cache(rowCache_);
    cache.SetClip(band);
    // Clearing to 0 leaves the band transparent, so the rows-area background shows through
    // wherever the row does not paint.
    cache.Clear(0);
    if (valid) {
        const ListRow& data = rows_[std::size_t(row - 1)];
        if (!RowBackgroundHook(cache, r, data.state, row)) {
            if (data.backgroundColour != 0) cache.FillRect(r, gfx::Brush::Solid(data.backgroundColour));
            const unsigned alpha = WindowAlpha();
            // The hot or selected tint is laid over the row's own background colour. At alpha 255,
            // hot gives 76 and selected gives 153.
            if (data.state == kRowHot)
                cache.FillRect(r, gfx::Brush::Solid(WindowColour(std::max(21u, unsigned(alpha * 0.3)))));
            else if (data.state == kRowSelected)
                cache.FillRect(r, gfx::Brush::Solid(WindowColour(std::max(51u, unsigned(alpha * 0.6)))));
        }
        UiImageList images;
        if (rowImageList_) images.AttachHandle(rowImageList_);
        const FontHandle font = FontOrDefault(Fields().font);
        const SkinSource* theme = SkinFor(GetSkin());
        float x = Whole(r.x);
        for (std::int32_t index = 1; index <= ColumnCount(); ++index) {
            const ListColumn& c = columns_[std::size_t(index - 1)];
            gfx::RectF cell{x, r.y, float(c.width), r.height};
            // x moves on before the zero-width test, so a skipped column still keeps the following
            // columns in place.
            x = Whole(x + c.width);
            if (std::fabs(double(c.width)) <= kEpsilon) continue;
            // Clipping to the cell inside the band stops an icon or text from spilling into the
            // next column.
            cache.SetClip(Intersect(band, cell));
            if (index == 1) {
                float shift = 0;
                if (checkBoxes_) {
                    const gfx::RectF box{r.x, r.y, float(checkBoxSize_.width + 4), r.height};
                    DrawSkinPart(theme, "CheckButton", rowCache_, box, data.checked ? "normal_ck" : "normal",
                                 "", 2);
                    shift = box.width;
                }
                // The first column's content starts after the check box and the indent. For
                // example, a check box 13 px wide makes a box of 17 px, and indent 2 with 16 px
                // images adds 32, so the shift is 49.
                shift += float(images.Width() * data.indent);
                cell.x += shift;
                cell.width -= shift;
            }
            // `values` holds each cell's image index in the row image list.
            const gfx::Surface* image = images.GetImage(data.values[std::size_t(index - 1)]);
            const gfx::Size imageSize = image ? image->size() : gfx::Size{};
            const std::u16string text = AnsiToWide(data.texts[std::size_t(index - 1)]);
            const StringFormat format = CellFormat(c.alignment);
            const CellTextMeasurer measurer(font, format);
            const IconTextRects rects = LayoutIconAndText(measurer, imageSize, cell, text, 4, 0, 0, 2);
            gfx::RectF imageRect = rects.icon, textRect = rects.text;
            if (!CellHook(cache, cell, data.state, row, index, imageRect, textRect)) {
                if (image) cache.DrawSurface(*image, gfx::PointF{imageRect.x, imageRect.y});
                DrawTextWithEffect(cache, textRect, text, font, data.textColour, format);
            }
        }
    }
    // Flushed before the cache is used as a source, either by the commit below or by a later
    // paint.
    rowCache_.Flush();

    // A list not yet seen has no canvas to show the row on: its first paint shows the cache.
    if (commit && !Fields().canvasPending) {
        // Converts the row from cache coordinates to control coordinates: add the rows area's
        // origin, then subtract the scroll offset.
        const gfx::RectF shown{r.x + rowsRect_.x, r.y + rowsRect_.y - float(VerticalOffset()), r.width,
                               r.height};
        // The painted strip covers the full width of the rows area, so the row's part beyond the
        // last column is repainted too.
        const gfx::RectF area = Intersect(RowsClip(), {rowsRect_.x, shown.y, rowsRect_.width, r.height});
        if (area.width > 0 && area.height > 0) {
            PaintBlock block = BeginControlPaint(area, false);
            gfx::Painter& p = *block.painter;
            if (!RowsBackgroundHook(p, area)) p.Clear(backgroundColour_);
            DrawCache(p);
            EndControlPaint(block);
        }
    }
    return valid;
}

void ListBox::RefreshRowsRect(const gfx::RectF& rect, bool marker, std::optional<gfx::RectF> band) {
    // A list not yet seen has no canvas to refresh: its first paint shows the cache.
    if (!IsCreated() || Fields().canvasPending) return;
    PaintBlock block = BeginControlPaint(rect);
    gfx::Painter& p = *block.painter;
    // Whatever `rect` asks for, painting stays inside the rows clip.
    p.SetClip(RowsClip(), gfx::ClipOp::kIntersect);
    p.Clear(backgroundColour_);
    if (borderColour_ != 0) {
        // Restores the frame pixels inside the refreshed part of the rows area, since the Clear
        // above erased them.
        const gfx::Region clip(ToRect(Intersect(rect, RowsClip())));
        DrawFrame(*block.canvas, {0, 0, float(Fields().width), float(Fields().height)}, borderColour_,
                  std::nullopt, 1.0f, &clip);
    }
    DrawCache(p);
    // The marker is a 1 px vertical line at dragX_, as tall as the refreshed rect.
    if (marker) p.FillRect({float(dragX_), rect.y, 1, rect.height}, gfx::Brush::Solid(WindowColour(204)));
    if (band) {
        p.FillRect(*band, gfx::Brush::Solid(WindowColour(51)));
        // The outline is 1 px smaller in both directions, so its stroke stays inside the filled
        // band.
        p.DrawRect({band->x, band->y, band->width - 1, band->height - 1}, gfx::Pen(WindowColour(204)));
    }
    EndControlPaint(block);
}

}  // namespace orvane
