// Measuring the list, placing the header, rows area and bars, the row cache, and scrolling.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "ui/controls/ListBox.h"
#include "ui/controls/TextDrawing.h"
#include "ui/controls/Tolerance.h"
#include "ui/core/SkinSource.h"

namespace orvane {

namespace {

// Reads an image list's image height by attaching a temporary wrapper to the handle and detaching
// it again after the read. A null handle or a failed attach gives 0, which callers treat as having
// no images.
int ImageHeight(ImageListHandle handle) {
    if (!handle) return 0;
    UiImageList list;
    if (!list.AttachHandle(handle)) return 0;
    const int height = list.Height();
    list.DetachHandle();
    return height;
}

}  // namespace

// Space the vertical bar takes from the rows area. It is its width only while the bar exists and
// its hidden state bit is clear, otherwise 0. The horizontal maximum adds it so content can scroll
// clear of the bar.
std::int32_t ListBox::VBarWidth() const {
    return vScrollBar_.IsCreated() && !(vScrollBar_.Fields().state & kStateHidden)
               ? vScrollBar_.Fields().width
               : 0;
}

// Counterpart of VBarWidth for the horizontal bar. The vertical maximum adds it.
std::int32_t ListBox::HBarHeight() const {
    return hScrollBar_.IsCreated() && !(hScrollBar_.Fields().state & kStateHidden)
               ? hScrollBar_.Fields().height
               : 0;
}

// Pixels by which the top row is scrolled past its own top edge. For example, rowHeight_ 20 and
// scrollY_ 45 give 5. A row height of 0 yields 0 instead of dividing by zero.
std::int32_t ListBox::VerticalOffset() const {
    return rowHeight_ > 0 ? scrollY_ % rowHeight_ : 0;
}

// Rows area minus the strips under visible bars. Each side is clamped at 0, so a bar larger than
// the area gives an empty clip rather than a negative size.
gfx::RectF ListBox::RowsClip() const {
    gfx::RectF clip = rowsRect_;
    clip.width = std::max(0.0f, clip.width - float(VBarWidth()));
    clip.height = std::max(0.0f, clip.height - float(HBarHeight()));
    return clip;
}

// Row and header heights come from the font, check boxes and image lists. Both bars are then
// created hidden and the control is laid out. The order matters: the bars' page and arrow steps
// use rowHeight_, and Layout moves the bars, so they must already exist.
void ListBox::OnCreate() {
    clipToScrollBars_ = 1;
    if (const SkinSource* theme = SkinFor(GetSkin()))
        if (const auto size = theme->Rect("CheckButton", "size")) checkBoxSize_ = {size->width, size->height};
    const float fontHeight = GetFontHeight(FontOrDefault(Fields().font));
    // Worked example: a 16.4 px font gives trunc(19.4) = 19. With no check boxes or taller images,
    // base becomes 21 after the +2, so rowHeight_ is 21 and headerHeight_ is trunc(25.2) = 25.
    std::int32_t base = std::int32_t(std::trunc(fontHeight + 3));
    // Check boxes and images get 4 px of padding, so a row is never shorter than them.
    if (checkBoxes_) base = std::max(base, checkBoxSize_.height + 4);
    for (const ImageListHandle list : {headerImageList_, rowImageList_})
        if (const int height = ImageHeight(list); height > 0) base = std::max(base, height + 4);
    base += 2;
    headerHeight_ = std::int32_t(std::trunc(base * 1.2));
    rowHeight_ = base;

    const std::int32_t width = Fields().width, height = Fields().height;
    ScrollBarOptions options{.pageSize = height,
                             .minimum = 0,
                             .maximum = 0,
                             .pageStep = std::int32_t(std::trunc(3.0 * rowHeight_)),
                             .arrowStep = rowHeight_,
                             .orientation = 2,
                             .autoHideParts = 29,
                             .visible = false};
    // Both bars start 10 px thick at the right and bottom edges with a range of 0..0. Layout later
    // moves them onto the rows area.
    vScrollBar_.Create(*this, width - 10, 0, 10, height, options);
    options.pageSize = width;
    options.orientation = 1;
    hScrollBar_.Create(*this, 0, height - 10, width, 10, options);
    vScrollBar_.OnChanged([this](std::intptr_t, std::int32_t position, std::int32_t) {
        OnVScroll(position);
        return 0;
    });
    hScrollBar_.OnChanged([this](std::intptr_t, std::int32_t position, std::int32_t) {
        OnHScroll(position);
        return 0;
    });
    // Neither bar takes focus.
    for (ScrollBar* bar : {&vScrollBar_, &hScrollBar_}) {
        bar->Focusable(false);
        bar->MouseTrack(true);
    }
    Layout();
    // Rows are numbered from 1, so the view starts at the first row.
    topRow_ = 1;
}

void ListBox::Layout() {
    // MeasureHook may change the header height, row width and row height before they are used. The
    // row height is then forced to at least 1, so later divisions by it are defined.
    MeasureHook(headerHeight_, rowWidth_, rowHeight_);
    rowHeight_ = std::max(rowHeight_, 1);
    rowsRect_ = {0, 0, float(Fields().width), float(Fields().height)};
    // A nonzero border colour reserves a 1 px frame on every side.
    if (borderColour_ != 0) rowsRect_ = {1, 1, rowsRect_.width - 2, rowsRect_.height - 2};
    rowsRect_.width = std::max(rowsRect_.width, 0.0f);
    rowsRect_.height = std::max(rowsRect_.height, 0.0f);
    headerRect_ = {};
    if (HeaderShown()) {
        headerRect_ = rowsRect_;
        headerRect_.height = float(headerHeight_);
        rowsRect_.y += float(headerHeight_);
        rowsRect_.height = std::max(0.0f, rowsRect_.height - float(headerHeight_));
    }
    // A content width of 0 is taken as unset, and the rows area width is used instead.
    if (contentWidth_ == 0) contentWidth_ = std::int32_t(std::trunc(rowsRect_.width));
    rowsPerLine_ = 1;
    const double h = rowsRect_.height;
    // A final partial row counts as a row. With a height of 100 and rowHeight_ 30, fmod gives 10,
    // which exceeds kEpsilon, so visibleRows_ = trunc(3.33 + 1) = 4.
    const int partial = std::fabs(std::fmod(h, double(rowHeight_))) > kEpsilon ? 1 : 0;
    visibleRows_ = std::int32_t(std::trunc(h / rowHeight_ * rowsPerLine_ + partial));

    const int cacheWidth = std::max(1, int(std::trunc(rowsRect_.width)));
    // The cache holds one band more than visibleRows_, so rows topRow_ through topRow_ +
    // visibleRows_ all fit. For example, 4 visible rows of 30 give a 150 px tall surface. A failed
    // create leaves an empty surface, and the new surface holds no drawn rows yet.
    const int cacheHeight = std::max(1, int(std::trunc(double(rowHeight_) * (visibleRows_ + 1))));
    rowCache_ = gfx::Surface::Create(cacheWidth, cacheHeight).value_or(gfx::Surface());
    cacheInkBottom_ = 0;

    const auto right = std::int32_t(rowsRect_.x + rowsRect_.width),
               bottom = std::int32_t(rowsRect_.y + rowsRect_.height);
    vScrollBar_.Move(right - 10, std::int32_t(rowsRect_.y), 10, std::int32_t(rowsRect_.height));
    hScrollBar_.Move(std::int32_t(rowsRect_.x), bottom - 10, std::int32_t(rowsRect_.width) - 10, 10);
    // Page sizes are the rows area. Each maximum adds the other bar's thickness, so the last
    // column or row can scroll out from under that bar.
    hScrollBar_.PageSize(std::int32_t(rowsRect_.width), false);
    hScrollBar_.Maximum(contentWidth_ + VBarWidth(), false);
    vScrollBar_.PageSize(std::int32_t(rowsRect_.height), false);
    vScrollBar_.Maximum(contentHeight_ + HBarHeight(), false);
}

// Sets rect only when the row lies in the cached range topRow_ to topRow_ + visibleRows_. The rect
// sits at cache y (row - topRow_) * rowHeight_ and is shifted left by scrollX_. The return value
// says only whether the row exists.
bool ListBox::RowRect(std::int32_t row, gfx::RectF& rect) const {
    if (row >= topRow_ && row <= topRow_ + visibleRows_)
        rect = {float(-scrollX_), float((row - topRow_) * rowHeight_), float(contentWidth_),
                float(rowHeight_)};
    return Row(row) != nullptr;
}

// Clears every cache pixel to 0 and records that nothing is drawn, so later band moves over blank
// rows are skipped.
void ListBox::ClearCache() {
    if (!rowCache_.empty()) rowCache_.Fill(0);
    cacheInkBottom_ = 0;
}

// The source part inside the cache is copied out, the whole clipped destination is cleared, then
// the copy is written back at the source-to-destination offset. If the source is clipped, the
// uncovered part of the destination stays cleared.
void ListBox::BlitCacheBand(const gfx::Rect& source, const gfx::Rect& destination) {
    const gfx::Rect bounds = rowCache_.bounds();
    const gfx::Rect from = source.Intersected(bounds);
    if (from.IsEmpty()) return;
    rowCache_.Flush();
    // Whole-pixel bands: rows move with memmove, walked so that an overlap reads before it writes.
    const int dx = destination.x - source.x, dy = destination.y - source.y;
    const gfx::Rect to = from.Translated(dx, dy).Intersected(bounds);
    const gfx::Rect dest = destination.Intersected(bounds);
    // Blank rows moved onto blank rows: a list filled row by row moves nothing.
    if (from.y >= cacheInkBottom_ && (dest.IsEmpty() || dest.y >= cacheInkBottom_)) return;
    // The ink bottom grows to cover the destination, so later moves out of this band are not
    // skipped.
    cacheInkBottom_ = std::max(cacheInkBottom_, dest.bottom());
    // Copying through a separate buffer lets source and destination overlap, as they do when
    // scrolling by one row.
    std::vector<gfx::Argb> band;
    if (!to.IsEmpty()) {
        band.resize(std::size_t(to.width) * std::size_t(to.height));
        for (int y = 0; y < to.height; ++y)
            std::memcpy(&band[std::size_t(y) * std::size_t(to.width)],
                        rowCache_.Row(to.y - dy + y) + (to.x - dx),
                        std::size_t(to.width) * sizeof(gfx::Argb));
    }
    for (int y = dest.y; y < dest.bottom(); ++y)
        std::fill(rowCache_.Row(y) + dest.x, rowCache_.Row(y) + dest.right(), gfx::Argb(0));
    for (int y = 0; y < to.height; ++y)
        std::memcpy(rowCache_.Row(to.y + y) + to.x, &band[std::size_t(y) * std::size_t(to.width)],
                    std::size_t(to.width) * sizeof(gfx::Argb));
    rowCache_.MarkDirty();
}

// The top row comes from the pixel position: rowHeight_ 20 and position 45 give trunc(3.25) = 4th?
// No: trunc(45 / 20 + 1) = 3. If the top row moves by fewer rows than are visible, cached bands
// are shifted and only the uncovered rows are drawn. Otherwise every cache slot is redrawn.
void ListBox::OnVScroll(std::int32_t position) {
    if (position == scrollY_) return;
    const std::int32_t oldTop = std::int32_t(std::trunc(double(scrollY_) / rowHeight_ + 1));
    const std::int32_t newTop = std::int32_t(std::trunc(double(position) / rowHeight_ + 1));
    topRow_ = newTop;
    if (oldTop != newTop) {
        const std::int32_t n = std::abs(oldTop - newTop);
        const int width = rowCache_.width(), height = rowCache_.height();
        const int d = n * rowHeight_;
        // Scrolling down by n rows moves content up n bands and draws the n rows now at the
        // bottom. For example, newTop 5, visibleRows_ 4 and n 2 draw rows 9 and 8.
        if (n < visibleRows_ && oldTop < newTop) {
            BlitCacheBand({0, d, width, height - d}, {0, 0, width, height - d});
            for (std::int32_t j = 1; j <= n; ++j) DrawRow(newTop + visibleRows_ + 1 - j, false);
        } else if (n < visibleRows_) {
            BlitCacheBand({0, 0, width, height - d}, {0, d, width, height - d});
            for (std::int32_t j = 1; j <= n; ++j) DrawRow(newTop + j - 1, false);
        } else {
            for (std::int32_t row = newTop; row <= newTop + visibleRows_; ++row) DrawRow(row, false);
        }
    }
    // scrollY_ is stored only after the cache work, because oldTop was derived from its previous
    // value. Unless dragMode_ is 2, the rows area is then redrawn from the cache.
    scrollY_ = position;
    if (dragMode_ != 2) DrawRowsArea(true);
}

// Ignored while the horizontal bar is hidden. Otherwise the cached rows are redrawn, since RowRect
// places each row at -scrollX_, but only when the top row exists.
void ListBox::OnHScroll(std::int32_t position) {
    if (hScrollBar_.Fields().state & kStateHidden) return;
    scrollX_ = position;
    if (Row(topRow_)) DrawCachedRows();
    Paint();
}

}  // namespace orvane
