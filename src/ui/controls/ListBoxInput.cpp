// The pointer on the list: hit testing, hover, the current row, selection with Ctrl, Shift and a
// rubber band, check boxes, header cells, column resizing, and the list's message handling.
#include <algorithm>
#include <cmath>

#include "platform/winsys/Constants.h"
#include "platform/winsys/Input.h"
#include "ui/controls/ListBox.h"
#include "ui/core/Cursors.h"

namespace orvane {

using namespace winsys;

namespace {

// The standard system id of the horizontal resize cursor, shown while the pointer is over a
// splitter.
constexpr std::int32_t kCursorSizeWE = 32644;

// Builds a rect from two corners given in any order; used for the band from the press point to the
// pointer.
gfx::RectF NormalizeRectF(float x1, float y1, float x2, float y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::fabs(x2 - x1), std::fabs(y2 - y1)};
}

// Truncates the float rect to whole pixels before testing, so x 10.7 with width 5.6 becomes x 10
// with width 5.
bool InIntegerRect(const gfx::RectF& r, gfx::Point p) {
    const gfx::Rect whole{int(r.x), int(r.y), int(r.width), int(r.height)};
    return whole.Contains(p.x, p.y);
}

}  // namespace

std::intptr_t ListBox::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case WM_CREATE:
            OnCreate();
            return 0;
        case WM_DESTROY:
            // Drops the cache and all rows, columns and selection; topRow_ goes back to 1, its
            // lowest valid value, not to 0.
            rowCache_ = gfx::Surface();
            selection_.clear();
            rows_.clear();
            columns_.clear();
            splitterRects_.clear();
            hotRow_ = currentRow_ = scrollY_ = scrollX_ = contentHeight_ = 0;
            topRow_ = 1;
            return 0;
        case WM_SIZE:
            Layout();
            // An empty list has no top row, so the cache is only redrawn when topRow_ names a row.
            if (Row(topRow_)) DrawCachedRows();
            return 0;
        case WM_PAINT:
        case UIM_REPAINT:
            // The current and selected rows are redrawn into the cache without committing, so one
            // Paint shows all their states.
            if (Row(currentRow_)) DrawRow(currentRow_, false);
            for (const std::int32_t row : selection_)
                if (Row(row)) DrawRow(row, false);
            Paint();
            // Only a real paint is forwarded to the two scroll bars; UIM_REPAINT repaints the list
            // alone.
            if (message.id == WM_PAINT)
                for (ScrollBar* bar : {&vScrollBar_, &hScrollBar_}) SendToControl(bar->GetHandle(), WM_PAINT);
            return 0;
        case WM_MOUSEWHEEL: {
            // The wheel scrolls vertically when that bar is visible and otherwise sideways.
            ScrollBar& bar = vScrollBar_.Visible() ? vScrollBar_ : hScrollBar_;
            SendToControl(bar.GetHandle(), WM_MOUSEWHEEL, message.wParam, message.lParam);
            return 0;
        }
        case WM_MOUSEMOVE:
            OnMouseMove(message);
            return 0;
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
            OnPress(message, message.id == WM_LBUTTONDOWN);
            return 0;
        case WM_LBUTTONUP:
        case WM_RBUTTONUP:
            OnRelease(message, message.id == WM_LBUTTONUP);
            return 0;
        case UIM_MOUSE_LEAVE:
            OnMouseLeave();
            return 0;
        case WM_SETFOCUS:
            // Tab passes over a list that has no current row.
            return message.ByKeyboard() && currentRow_ == 0 ? 1 : 0;
        default:
            return 0;
    }
}

ListBox::Hit ListBox::HitTest(gfx::Point point, bool wantColumn) const {
    Hit hit;
    hit.x = point.x;
    hit.y = point.y;
    const std::int32_t scroll = scrollX_;
    if (InIntegerRect(rowsRect_, point)) {
        const double offset = VerticalOffset();
        // No check against the row count here; a point below the last row yields a number past it.
        hit.row = std::int32_t(std::trunc(topRow_ + ((point.y - rowsRect_.y) + offset) / rowHeight_));
        // Below the last row the column is still found: a click there reports the row number
        // under the pointer with its column.
        if (wantColumn) hit.column = ColumnAtX(point.x);
        // Adding scrollX_ makes x relative to the row's unscrolled content, the same frame as the
        // splitter rects.
        hit.x = std::int32_t(std::trunc(point.x - rowsRect_.x + scroll));
        hit.y =
            std::int32_t(std::trunc(point.y - rowsRect_.y - double(hit.row - topRow_) * rowHeight_ + offset));
        hit.area = 2;
    } else if (InIntegerRect(headerRect_, point)) {
        if (wantColumn) hit.column = ColumnAtX(point.x);
        hit.x = std::int32_t(std::trunc(point.x - headerRect_.x + scroll));
        hit.y = std::int32_t(std::trunc(point.y - headerRect_.y));
        hit.area = 1;
    }
    return hit;
}

std::int32_t ListBox::ColumnAtX(double x) const {
    // Example: rowsRect_.x 1, no scroll, widths 50 and 80. x from 1 up to 51 gives 1, from 51 up
    // to 131 gives 2, and 0.5 or 131 gives 0.
    double left = std::trunc(rowsRect_.x - scrollX_);
    for (std::int32_t index = 1; index <= ColumnCount(); ++index) {
        const double width = columns_[std::size_t(index - 1)].width;
        if (x >= left && x < left + width) return index;
        left = std::trunc(left + width);
    }
    return 0;
}

std::int32_t ListBox::BuildSplitterRects() {
    splitterRects_.clear();
    std::int32_t edge = 0;
    // The rects' x is relative to the header content, so hit.x from HitTest, which includes the
    // scroll, can be tested against them directly.
    const int top = int(std::trunc(headerRect_.y)),
              bottom = int(std::trunc(headerRect_.y + headerRect_.height - 2));
    for (const ListColumn& column : columns_) {
        edge += column.width;
        splitterRects_.push_back(gfx::Rect::FromEdges(edge - 3, top, edge + 4, bottom));
    }
    return std::int32_t(splitterRects_.size());
}

// edge accumulates, so callers pass 0; on a hit it holds the right edge of the chosen column. The
// cursor is set either way, on every call.
bool ListBox::SplitterHitTest(std::int32_t x, std::int32_t y, std::int32_t& column, std::int32_t& edge) {
    for (std::size_t i = 0; i < splitterRects_.size() && i < columns_.size(); ++i) {
        edge += columns_[i].width;
        if (!splitterRects_[i].Contains(x, y)) continue;
        column = std::int32_t(i) + 1;
        // A collapsed column right of the edge can be pulled open again.
        if (x > edge && i + 1 < columns_.size() && columns_[i + 1].width <= 3) {
            column += 1;
            edge += columns_[i + 1].width;
        }
        winsys::SetCursor(LoadCursorById(kCursorSizeWE));
        return true;
    }
    // Off every splitter, the control's own cursor comes back, or the arrow if it has none.
    winsys::SetCursor(Fields().cursor ? Fields().cursor : LoadCursorById(kCursorArrow));
    return false;
}

void ListBox::ResizeColumn(std::int32_t column, std::int32_t origin, std::int32_t x) {
    if (!Column(column)) return;
    ListColumn& c = columns_[std::size_t(column - 1)];
    // d is how much the column shrinks; negative grows it. Width 50, origin 100 and x 130 give d
    // -30 and a width of 80.
    std::int32_t d = origin - x;
    if (c.width - d < 0) d = c.width;
    if (column == 1 && checkBoxes_ && c.width - d < checkBoxSize_.width + 6)
        d = c.width - (checkBoxSize_.width + 6);
    c.width -= d;
    contentWidth_ -= d;
    // Shrinking pulls the horizontal scroll back by the same amount, but never below 0.
    if (d > 0) {
        scrollX_ = std::max(scrollX_ - d, 0);
        hScrollBar_.Position(scrollX_, false);
    }
    hScrollBar_.Maximum(contentWidth_ + VBarWidth(), true);
    vScrollBar_.Maximum(contentHeight_ + HBarHeight(), true);
    // Every splitter right of this column has moved, so the rects are rebuilt before the cache is
    // redrawn and painted.
    BuildSplitterRects();
    DrawCachedRows();
    Paint();
}

void ListBox::OnMouseMove(const ControlMessage& message) {
    const gfx::Point point = message.Position();
    // Bit 1 of wParam is the left button held down.
    if (message.wParam & 1) {
        // During a column drag, only a marker is drawn; the width itself changes on release.
        if (dragMode_ == 1) {
            std::int32_t x = point.x;
            gfx::RectF area;
            if (x > dragX_) {
                // The refreshed area spans from the old marker to the new one, so the old marker
                // is cleared as well.
                area = {float(dragX_), rowsRect_.y, float(x - dragX_ + 1), rowsRect_.height};
            } else {
                // The marker stops at the column's left edge.
                const std::int32_t width = ColumnWidth(hotHeaderColumn_);
                // Example: width 50, dragStart_ 200 and x 140 would cut 60 pixels, so x is held at
                // 150.
                if (width - (dragStart_ - x) < 0) x = dragStart_ - width;
                area = {float(x), rowsRect_.y, float(dragX_ - x + 1), rowsRect_.height};
            }
            dragX_ = x;
            RefreshRowsRect(area, true);
            return;
        }
        if (dragMode_ == 2) {
            // The band's moving corner is clamped to the rows area; the refresh redraws the whole
            // area with the band on top.
            const float x = std::clamp(float(point.x), rowsRect_.x, rowsRect_.x + rowsRect_.width);
            const float y = std::clamp(float(point.y), rowsRect_.y, rowsRect_.y + rowsRect_.height);
            RefreshRowsRect(rowsRect_, false, NormalizeRectF(float(dragX_), float(dragStart_), x, y));
            return;
        }
        // With the button held and no drag, hover only goes on when hot tracking is on.
        if (!hotTrack_) return;
    }
    const Hit hit = HitTest(point);
    if (hotTrack_) {
        OnHotTrack(hit);
        return;
    }
    // The previous hot row returns to normal unless it has been selected since.
    if (hotRow_ != 0 && hotRow_ != hit.row) {
        if (const ListRow* r = Row(hotRow_); r && r->state != kRowSelected)
            SetRowStateAndDraw(hotRow_, kRowNormal);
        hotRow_ = 0;
    }
    if (hit.area == 0) {
        if (hotHeaderColumn_ != 0 && headerActive_) {
            DrawHeader(0, 0, true);
            hotHeaderColumn_ = 0;
        }
    } else if (hit.area == 1) {
        std::int32_t column = hit.column, edge = 0, found = 0;
        if (SplitterHitTest(hit.x, hit.y, found, edge)) column = found;
        if (column != hotHeaderColumn_ && headerActive_) {
            DrawHeader(column, kStateHover, true);
            hotHeaderColumn_ = column;
        }
    } else {
        if (headerActive_ && hotHeaderColumn_ != 0) {
            winsys::SetCursor(Fields().cursor ? Fields().cursor : LoadCursorById(kCursorArrow));
            DrawHeader(0, 0, true);
            hotHeaderColumn_ = 0;
        }
        if (IsValidCell(hit.row, hit.column)) {
            // Only a normal row turns hot, so the current and selected rows keep their look.
            if (rows_[std::size_t(hit.row - 1)].state == kRowNormal) SetRowStateAndDraw(hit.row, kRowHot);
            HoverHook(hit.row, hit.column, hit.x, hit.y);
            hotRow_ = hit.row;
        }
    }
}

void ListBox::OnHotTrack(const Hit& hit) {
    if (hit.area != 2 || hit.row == currentRow_) return;
    // The change is announced before any state changes: the new row, or 0 when off every column,
    // then the old row.
    DispatchEvent(UIN_LIST_CURRENT_CHANGED, {hit.column == 0 ? 0 : hit.row, currentRow_});
    if (Row(currentRow_)) {
        SetRowStateAndDraw(currentRow_, kRowNormal);
        currentRow_ = 0;
    }
    if (IsValidCell(hit.row, hit.column)) {
        SetRowStateAndDraw(hit.row, kRowSelected);
        // With hot tracking, the row under the pointer becomes both the current and the hot row.
        currentRow_ = hotRow_ = hit.row;
    }
}

void ListBox::OnPress(const ControlMessage& message, bool left) {
    const gfx::Point point = message.Position();
    const Hit hit = HitTest(point);
    // Every press ends any earlier drag mode.
    dragMode_ = 0;
    if (hit.area == 1) {
        if (!left) return;
        std::int32_t edge = 0;
        // SplitterHitTest writes the resized column straight into hotHeaderColumn_, which the
        // release then uses.
        if (SplitterHitTest(hit.x, hit.y, hotHeaderColumn_, edge)) {
            dragX_ = std::int32_t(std::trunc(edge - scrollX_ - headerRect_.x + 1));
            dragStart_ = dragX_;
            dragMode_ = 1;
            return;
        }
        if (hit.column != 0 && headerActive_) DrawHeader(hit.column, kStatePressed, true);
        // Remembered so the release reports a click only on the same column.
        hotHeaderColumn_ = hit.column;
        return;
    }
    if (hit.area != 2) return;
    const bool valid = IsValidCell(hit.row, hit.column);
    hotRow_ = hit.row;

    // The box sits 2 pixels in from the row's left and is centred vertically. Example: a row from
    // 40 to 58 with a box 13 high gives a box top of trunc(40 + 2.5) = 42.
    if (valid && checkBoxes_) {
        gfx::RectF r;
        RowRect(hit.row, r);
        const int left = int(r.x + rowsRect_.x), top = int(r.y + rowsRect_.y - VerticalOffset());
        const int bottom = top + int(r.height);
        const int boxTop = int(std::trunc(top + (bottom - top - checkBoxSize_.height) / 2.0));
        const gfx::Rect box = gfx::Rect::FromEdges(left + 2, boxTop, left + 2 + checkBoxSize_.width,
                                                   int(std::trunc(double(boxTop) + checkBoxSize_.height)));
        if (box.Contains(point.x, point.y)) {
            ListRow& row = rows_[std::size_t(hit.row - 1)];
            row.checked = 1 - row.checked;
            DrawRow(hit.row, true);
            DispatchEvent(UIN_LIST_CHECK_TOGGLED, {hit.row, row.checked});
            // A click on the box only toggles the check; the current row and selection stay as
            // they were.
            return;
        }
    }
    if (hotRow_ != currentRow_)
        DispatchEvent(UIN_LIST_CURRENT_CHANGED, {hit.column == 0 ? 0 : hotRow_, currentRow_});
    // A press on the current row changes nothing; otherwise the old current row goes back to
    // normal and the new one is selected if it is a valid cell.
    if (singleSelect_) {
        if (hotRow_ != currentRow_) {
            if (Row(currentRow_)) SetRowStateAndDraw(currentRow_, kRowNormal);
            currentRow_ = 0;
            if (valid) SetRowStateAndDraw(hotRow_, kRowSelected);
        }
    } else if (OnMultiPress(hit, valid, left, point)) {
        return;
    }
    // Set even when no valid cell was hit, so it may then name no row.
    currentRow_ = hotRow_;
}

bool ListBox::OnMultiPress(const Hit& hit, bool valid, bool left, gfx::Point point) {
    // A left press on empty space or on an unselected row starts a band; a press on a selected row
    // does not.
    if (left && (!valid || rows_[std::size_t(hit.row - 1)].state != kRowSelected)) {
        dragMode_ = 2;
        dragX_ = point.x;
        dragStart_ = point.y;
    }
    // Three modifier bits are kept; the Ctrl and Shift branches test the masked value for
    // equality.
    const std::uint32_t modifiers = GetModifierKeys() & 7;
    if (modifiers == kModifierCtrl) {
        if (!valid) return false;
        std::int32_t position = 0;
        // Ctrl toggles this one row in or out of the selection and leaves the others alone.
        if (rows_[std::size_t(hit.row - 1)].state == kRowSelected) {
            if (FindSelected(hit.row, position)) selection_.erase(selection_.begin() + (position - 1));
            SetRowStateAndDraw(hit.row, kRowNormal);
        } else {
            selection_.push_back(hit.row);
            SetRowStateAndDraw(hit.row, kRowSelected);
        }
        return false;
    }
    if (modifiers == kModifierShift) {
        if (!valid) return false;
        // Shift selects from the current row to the clicked row inclusive, in either direction:
        // current 5 and click 2 add 5, 4, 3, 2 in that order. Rows outside the range are
        // deselected.
        const std::int32_t from = currentRow_, to = hit.row;
        const std::int32_t low = std::min(from, to), high = std::max(from, to);
        for (const std::int32_t row : selection_)
            if ((row < low || row > high) && Row(row)) SetRowStateAndDraw(row, kRowNormal);
        selection_.clear();
        const std::int32_t step = to >= from ? 1 : -1;
        for (std::int32_t row = from;; row += step) {
            // Numbers with no row, such as a current row of 0, are skipped.
            if (ListRow* r = MutableRow(row)) {
                if (r->state != kRowSelected) SetRowStateAndDraw(row, kRowSelected);
                selection_.push_back(row);
            }
            if (row == to) break;
        }
        // The current row stays where the range started.
        return true;
    }
    std::int32_t position = 0;
    const bool found = FindSelected(hit.row, position);
    // A left press always starts a new selection; a right press on a selected row keeps the
    // selection as it is.
    if (left || !found) {
        for (const std::int32_t row : selection_)
            if (row != hit.row) SetRowStateAndDraw(row, kRowNormal);
        selection_.clear();
        if (currentRow_ != 0 && currentRow_ != hit.row) {
            SetRowStateAndDraw(currentRow_, kRowNormal);
            currentRow_ = 0;
        }
        if (valid) {
            selection_.push_back(hit.row);
            // A row that was already selected is not redrawn.
            if (!found) SetRowStateAndDraw(hit.row, kRowSelected);
        }
    }
    return false;
}

void ListBox::OnRelease(const ControlMessage& message, bool left) {
    const gfx::Point point = message.Position();
    const Hit hit = HitTest(point);
    if (dragMode_ == 0 && hit.area == 1) {
        if (hit.column != 0 && headerActive_) {
            DrawHeader(hit.column, kStateHover, true);
            // A header click is reported only when it is released on the column that was pressed.
            if (hit.column == hotHeaderColumn_)
                DispatchEvent(left ? UIN_LIST_HEADER_CLICK : UIN_LIST_HEADER_RCLICK,
                              {hit.column, hit.x, hit.y});
        }
    } else if (dragMode_ == 0 && hit.area == 2) {
        const std::uint32_t code = left ? UIN_LIST_ROW_CLICK : UIN_LIST_ROW_RCLICK;
        // Reported only when the pressed row became current; after a Shift press the current row
        // stays elsewhere, so no row click is sent.
        if (hit.column == 0 || hotRow_ == 0)
            DispatchEvent(code, {0, 0, 0, 0});
        else if (hotRow_ == currentRow_)
            DispatchEvent(code, {currentRow_, hit.column, hit.x, hit.y});
    } else if (dragMode_ == 1) {
        ResizeColumn(hotHeaderColumn_, dragStart_, point.x);
        if (hotHeaderColumn_ != 0 && headerActive_) DrawHeader(hotHeaderColumn_, kStateHover, true);
    } else if (dragMode_ == 2) {
        // Redraws the rows area without a band, which clears the band's drawing.
        RefreshRowsRect(rowsRect_);
        const float releaseX = std::clamp(float(point.x), rowsRect_.x, rowsRect_.x + rowsRect_.width - 1);
        // The band selects only when its start or end x lies over a column.
        if (ColumnAtX(dragX_) != 0 || ColumnAtX(releaseX) != 0) {
            const float y = std::clamp(float(point.y), rowsRect_.y, rowsRect_.y + rowsRect_.height - 1);
            const float from = std::min(float(dragStart_), y), to = std::max(float(dragStart_), y);
            const double offset = VerticalOffset();
            // Uses the same row formula as HitTest, so the band's top and bottom map to the rows
            // drawn there.
            auto rowAt = [&](float v) {
                return std::int32_t(std::trunc(topRow_ + ((v - rowsRect_.y) + offset) / rowHeight_));
            };
            // The two drag fields are reused here to hold the first and last row of the band.
            dragX_ = rowAt(from);
            dragStart_ = rowAt(to);
            for (std::int32_t row = dragX_; row <= dragStart_ && !rows_.empty(); ++row) {
                ListRow* r = MutableRow(row);
                // Already selected rows are skipped, so the band adds to the selection without
                // duplicates.
                if (!r || r->state == kRowSelected) continue;
                selection_.push_back(row);
                SetRowStateAndDraw(row, kRowSelected);
            }
        }
    }
    // Any release ends the drag, whatever mode it was in.
    dragMode_ = 0;
}

void ListBox::OnMouseLeave() {
    // Only a hot row is set back; a selected row under the pointer keeps its state.
    if (const ListRow* r = Row(hotRow_); r && r->state == kRowHot) {
        SetRowStateAndDraw(hotRow_, kRowNormal);
        hotRow_ = 0;
    }
    if (hotHeaderColumn_ != 0 && headerActive_) {
        DrawHeader(0, 0, true);
        hotHeaderColumn_ = 0;
    }
}

}  // namespace orvane
