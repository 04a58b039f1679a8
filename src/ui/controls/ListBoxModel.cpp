// The list's data: creation, columns, rows, cells, row attributes, the current row and the
// selection, searching, scrolling a row into view and the notification binders.
#include <algorithm>
#include <cmath>

#include "ui/controls/ListBox.h"
#include "ui/controls/Tolerance.h"
#include "ui/core/Fonts.h"
#include "ui/core/Toolkit.h"
#include "ui/core/ToolkitText.h"

namespace orvane {

ListBox::ListBox() = default;
ListBox::~ListBox() = default;

// Giving any of face, size or style builds a new font. A missing face comes from the toolkit font
// or a fixed fallback face, size defaults to 12 and style to 0. If font creation fails, the
// record's font is left as it was. All options are stored into fields before the control is
// created.
ControlHandle ListBox::Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                              std::int32_t height, const ListBoxOptions& options) {
    if (options.fontFace || options.fontSize || options.fontStyle) {
        const FontHandle fallback = Toolkit().toolkitFont.Get();
        const std::string face = options.fontFace.value_or(fallback ? fallback->family : std::string("宋体"));
        if (FontHandle font =
                CreateGdipFont(face, float(options.fontSize.value_or(12)), options.fontStyle.value_or(0)))
            Record().font = std::move(font);
    }
    textColour_ = options.textColour;
    backgroundColour_ = options.backgroundColour;
    borderColour_ = options.borderColour;
    headerHidden_ = options.headerHidden;
    headerActive_ = options.headerActive;
    singleSelect_ = options.singleSelect;
    checkBoxes_ = options.checkBoxes;
    fixedExtent_ = options.fixedExtent;
    headerImageList_ = options.headerImageList;
    rowImageList_ = options.rowImageList;
    return CreateControl(parent, x, y, width, height, kListBoxClassId, "ListView",
                         ControlSettings{.visible = options.visible,
                                         .focusable = true,
                                         .tabStop = true,
                                         .tabStopIndex = 0,
                                         .drawTabStop = false,
                                         .animationInterval = 0,
                                         .animationFrames = 0});
}

// Rows are numbered from 1, and row n is rows_[n - 1]. Row 0, a negative row or one past the end
// gives null, which the other methods use as their validity check.
const ListRow* ListBox::Row(std::int32_t row) const {
    return row >= 1 && row <= RowCount() ? &rows_[std::size_t(row - 1)] : nullptr;
}

ListRow* ListBox::MutableRow(std::int32_t row) {
    return row >= 1 && row <= RowCount() ? &rows_[std::size_t(row - 1)] : nullptr;
}

const ListColumn* ListBox::Column(std::int32_t column) const {
    return column >= 1 && column <= ColumnCount() ? &columns_[std::size_t(column - 1)] : nullptr;
}

// An absent row or column is not checked, so passing only a column tests just that column.
bool ListBox::IsValidCell(std::optional<std::int32_t> row, std::optional<std::int32_t> column) const {
    return (!row || Row(*row)) && (!column || Column(*column));
}

// Unknown rows are ignored without drawing.
void ListBox::SetRowStateAndDraw(std::int32_t row, std::int32_t state, bool commit) {
    if (ListRow* r = MutableRow(row)) {
        r->state = state;
        DrawRow(row, commit);
    }
}

// Redraws every cache slot from topRow_ to topRow_ + visibleRows_ inclusive. Numbers past the last
// row are passed to DrawRow as well.
void ListBox::DrawCachedRows() {
    for (std::int32_t row = topRow_; row <= topRow_ + visibleRows_; ++row) DrawRow(row, false);
}

// Columns.

std::int32_t ListBox::InsertColumnA(std::int32_t index, std::string_view title, std::int32_t width,
                                    std::optional<std::int32_t> alignment, std::int32_t image) {
    ListColumn column;
    column.title = std::string(title);
    column.width = width;
    column.image = image;
    // The first column of a list is always left-aligned.
    column.alignment = alignment && !columns_.empty() ? *alignment : 0;
    // An index of 0 appends: with 3 columns it becomes 4. Any index outside 1..ColumnCount() + 1
    // is returned as given, with nothing inserted.
    if (index == 0) index = ColumnCount() + 1;
    if (index < 1 || index > ColumnCount() + 1) return index;
    columns_.insert(columns_.begin() + (index - 1), std::move(column));
    // Every row gets an empty text and a 0 value at the new position, so each row's texts and
    // values stay as long as columns_.
    for (ListRow& row : rows_) {
        row.texts.insert(row.texts.begin() + (index - 1), std::string());
        row.values.insert(row.values.begin() + (index - 1), 0);
    }
    // With fixedExtent_ the content is as wide as the rows area. Otherwise it is the sum of the
    // column widths, for example 80 + 120 + 50 = 250.
    if (fixedExtent_) {
        contentWidth_ = std::int32_t(std::trunc(rowsRect_.width));
    } else {
        contentWidth_ = 0;
        for (const ListColumn& c : columns_) contentWidth_ += c.width;
    }
    // Once the content is wider than the rows area, the horizontal bar's hidden bit is cleared.
    // The bar now takes height from the area, so the vertical maximum is refreshed to include
    // HBarHeight.
    if (!hScrollBar_.Visible() && contentWidth_ - rowsRect_.width > kEpsilon) {
        ClearStateBits(hScrollBar_.GetHandle(), kStateHidden);
        if (vScrollBar_.Visible()) vScrollBar_.Maximum(contentHeight_ + HBarHeight(), false);
    }
    hScrollBar_.Maximum(contentWidth_ + VBarWidth(), false);
    BuildSplitterRects();
    return index;
}

// Converts the title with WideToAnsi and defers to InsertColumnA. The other wide-text forms below
// work the same way.
std::int32_t ListBox::InsertColumn(std::int32_t index, std::u16string_view title, std::int32_t width,
                                   std::optional<std::int32_t> alignment, std::int32_t image) {
    return InsertColumnA(index, WideToAnsi(title), width, alignment, image);
}

bool ListBox::DeleteColumn(std::int32_t column) {
    // The last remaining column is never deleted. InsertRowA writes texts[0], so rows need at
    // least one cell.
    if (!Column(column) || ColumnCount() < 2) return false;
    const std::int32_t width = columns_[std::size_t(column - 1)].width;
    contentWidth_ -= width;
    // The horizontal offset moves left by the removed width but not below 0. For example, scrollX_
    // 100 minus 150 gives 0.
    scrollX_ = std::max(scrollX_ - width, 0);
    hScrollBar_.Position(scrollX_, false);
    hScrollBar_.Maximum(contentWidth_ + VBarWidth(), true);
    columns_.erase(columns_.begin() + (column - 1));
    for (ListRow& row : rows_) {
        row.texts.erase(row.texts.begin() + (column - 1));
        row.values.erase(row.values.begin() + (column - 1));
    }
    BuildSplitterRects();
    DrawCachedRows();
    Paint();
    return true;
}

std::int32_t ListBox::ColumnWidth(std::int32_t column) const {
    const ListColumn* c = Column(column);
    return c ? c->width : 0;
}

void ListBox::SetColumnWidth(std::int32_t column, std::int32_t width) {
    // Unknown columns are ignored. ResizeColumn receives both the current width and the new one.
    if (const ListColumn* c = Column(column)) ResizeColumn(column, c->width, width);
}

// Rows.

std::int32_t ListBox::InsertRowA(std::int32_t index, std::string_view text, const InsertRowOptions& options) {
    // Without columns there is no texts[0] to write, so the index is returned and nothing is
    // inserted. Index rules are as in InsertColumnA.
    if (columns_.empty()) return index;
    if (index == 0) index = RowCount() + 1;
    if (index < 1 || index > RowCount() + 1) return index;
    ListRow row;
    row.texts.assign(columns_.size(), std::string());
    row.values.assign(columns_.size(), 0);
    row.texts[0] = std::string(text);
    row.values[0] = options.value;
    row.data = options.data;
    row.indent = options.indent;
    row.textColour = options.textColour.value_or(textColour_);
    row.backgroundColour = options.backgroundColour;
    // Each row records the row width and height in force when it is inserted.
    row.size = {rowWidth_, rowHeight_};
    rows_.insert(rows_.begin() + (index - 1), std::move(row));
    // Row numbers at and after the new row name the same rows as before.
    for (std::int32_t* number : {&currentRow_, &hotRow_})
        if (*number >= index) ++*number;
    // Example: inserting at 3 turns currentRow_ 5 into 6 and leaves currentRow_ 2 as it is.
    for (std::int32_t& entry : selection_)
        if (entry >= index) ++entry;

    // With fixedExtent_ the content height does not grow per row.
    if (!fixedExtent_) contentHeight_ += rowHeight_;
    if (!vScrollBar_.Visible() && contentHeight_ - rowsRect_.height > kEpsilon) {
        ClearStateBits(vScrollBar_.GetHandle(), kStateHidden);
        if (hScrollBar_.Visible()) hScrollBar_.Maximum(contentWidth_ + VBarWidth(), false);
    }
    vScrollBar_.Maximum(contentHeight_ + HBarHeight(), Composited());
    // Shifts the cache to make room for the new row and draws it.
    RedrawRowInCache(index, options.commit);
    return index;
}

std::int32_t ListBox::InsertRow(std::int32_t index, std::u16string_view text,
                                const InsertRowOptions& options) {
    return InsertRowA(index, WideToAnsi(text), options);
}

// Updates the cache after a row is inserted at the given number. Does nothing when the cache
// surface is empty.
void ListBox::RedrawRowInCache(std::int32_t row, bool commit) {
    if (rowCache_.empty()) return;
    const std::int32_t width = rowCache_.width(), height = rowCache_.height();
    // A row inserted above the view moves every cached band down one and draws the new topRow_
    // into the freed top band.
    if (row < topRow_) {
        BlitCacheBand({0, 0, width, height - rowHeight_}, {0, rowHeight_, width, height - rowHeight_});
        DrawRow(topRow_, commit);
        return;
    }
    // A row inserted below the cached range changes nothing cached.
    if (row > topRow_ + visibleRows_) return;
    // The rows below move down one band (also while the bar is hidden: their old pictures would
    // otherwise stay until they are next drawn).
    const std::int32_t y = (row - topRow_) * rowHeight_;
    // In the last band there is nothing below to move. For example, a height of 150, rowHeight_ 30
    // and y 120 give 150 - 120 - 30 = 0.
    if (height - y - rowHeight_ > 0)
        BlitCacheBand({0, y, width, height - y - rowHeight_},
                      {0, y + rowHeight_, width, height - y - rowHeight_});
    DrawRow(row, commit);
}

bool ListBox::DeleteRow(std::int32_t row) {
    // The deleted row is first dropped from the hot row, the current row and the selection. Higher
    // numbers then shift down by one so they keep naming the same rows.
    if (!Row(row)) return false;
    if (hotRow_ == row) hotRow_ = 0;
    if (currentRow_ == row) currentRow_ = 0;
    std::erase(selection_, row);
    rows_.erase(rows_.begin() + (row - 1));
    for (std::int32_t* number : {&currentRow_, &hotRow_})
        if (*number > row) --*number;
    for (std::int32_t& entry : selection_)
        if (entry > row) --entry;
    if (!fixedExtent_) contentHeight_ -= rowHeight_;

    // target is the bar position to restore. It shrinks along with the view when a row above the
    // view disappears.
    std::int32_t target = vScrollBar_.Position();
    if (row < topRow_) {
        // The cache keeps its rows, now numbered one less: one row up keeps them in view.
        --topRow_;
        scrollY_ -= rowHeight_;
        target -= rowHeight_;
    } else if (row <= topRow_ + visibleRows_ && !rowCache_.empty()) {
        const std::int32_t width = rowCache_.width(), height = rowCache_.height();
        const std::int32_t y = (row - topRow_ + 1) * rowHeight_;
        if (height - y > 0) BlitCacheBand({0, y, width, height - y}, {0, y - rowHeight_, width, height - y});
        DrawRow(topRow_ + visibleRows_, false);
    }
    // The smaller maximum is set before the position, so the position is judged against the new
    // range.
    vScrollBar_.Maximum(contentHeight_ + HBarHeight(), false);
    vScrollBar_.Position(target, true);
    // A hidden bar corrects its position silently: the view follows it here.
    if (vScrollBar_.Position() != scrollY_) OnVScroll(vScrollBar_.Position());
    DrawRowsArea(true);
    return true;
}

void ListBox::Clear() {
    // Only rows, selection, hot and current rows, content height and offsets are reset. Columns
    // and contentWidth_ stay. The bars go back to 0 and are hidden.
    if (rows_.empty()) return;
    selection_.clear();
    rows_.clear();
    hotRow_ = currentRow_ = scrollY_ = scrollX_ = contentHeight_ = 0;
    topRow_ = 1;
    ClearCache();
    for (ScrollBar* bar : {&hScrollBar_, &vScrollBar_}) {
        bar->Position(0, false);
        bar->Maximum(0, false);
        bar->Visible(false);
    }
    RefreshRowsRect(rowsRect_);
}

// Cells.

bool ListBox::SetCellA(std::int32_t row, std::int32_t column, std::string_view text, std::int32_t value,
                       bool commit) {
    // The cell is stored even when off screen, but only rows in the cached range are redrawn. The
    // result is DrawRow's, so an off-screen update returns false even though it was stored.
    if (!IsValidCell(row, column)) return false;
    ListRow& r = rows_[std::size_t(row - 1)];
    r.texts[std::size_t(column - 1)] = std::string(text);
    r.values[std::size_t(column - 1)] = value;
    if (row >= topRow_ && row <= topRow_ + visibleRows_) return DrawRow(row, commit);
    return false;
}

bool ListBox::SetCell(std::int32_t row, std::int32_t column, std::u16string_view text, std::int32_t value,
                      bool commit) {
    return SetCellA(row, column, WideToAnsi(text), value, commit);
}

std::string ListBox::CellTextA(std::int32_t row, std::int32_t column) const {
    // An invalid cell gives an empty string. CellText converts this result with AnsiToWide.
    if (!IsValidCell(row, column)) return {};
    return rows_[std::size_t(row - 1)].texts[std::size_t(column - 1)];
}

std::u16string ListBox::CellText(std::int32_t row, std::int32_t column) const {
    return AnsiToWide(CellTextA(row, column));
}

bool ListBox::SetCellValue(std::int32_t row, std::int32_t column, std::int32_t value, bool redraw) {
    if (!IsValidCell(row, column)) return false;
    rows_[std::size_t(row - 1)].values[std::size_t(column - 1)] = value;
    // Redrawing here always commits, unlike SetCellA, which passes commit through.
    if (redraw) DrawRow(row, true);
    return true;
}

std::int32_t ListBox::CellValue(std::int32_t row, std::int32_t column) const {
    // An invalid cell reads as 0, the same as a stored 0.
    return IsValidCell(row, column) ? rows_[std::size_t(row - 1)].values[std::size_t(column - 1)] : 0;
}

// Row attributes.

std::int32_t ListBox::RowState(std::int32_t row, std::optional<std::int32_t> state) {
    // Sets the state first when one is given, without redrawing, then returns it. Unknown rows
    // give 0.
    ListRow* r = MutableRow(row);
    if (!r) return 0;
    if (state) r->state = *state;
    return r->state;
}

bool ListBox::SetRowData(std::int32_t row, std::intptr_t data) {
    ListRow* r = MutableRow(row);
    if (!r) return false;
    r->data = data;
    return true;
}

std::intptr_t ListBox::RowData(std::int32_t row) const {
    const ListRow* r = Row(row);
    return r ? r->data : 0;
}

bool ListBox::RowColors(std::int32_t row, std::optional<gfx::Argb> textColour,
                        std::optional<gfx::Argb> backgroundColour, bool redraw) {
    ListRow* r = MutableRow(row);
    if (!r) return false;
    // Only the colours that are given change.
    if (textColour) r->textColour = *textColour;
    if (backgroundColour) r->backgroundColour = *backgroundColour;
    if (redraw) DrawRow(row, true);
    return true;
}

std::int32_t ListBox::RowChecked(std::int32_t row) const {
    const ListRow* r = Row(row);
    return r ? r->checked : 0;
}

std::int32_t ListBox::SetRowChecked(std::int32_t row, std::int32_t checked) {
    ListRow* r = MutableRow(row);
    if (!r) return 0;
    // Redraws only when the value actually changes. Returns the stored value, or 0 for an unknown
    // row.
    if (r->checked != checked) {
        r->checked = checked;
        DrawRow(row, true);
    }
    return r->checked;
}

// Current row and selection.

std::int32_t ListBox::CurrentRow(std::optional<std::int32_t> row) {
    // Setting the current row first returns every selected row to normal and empties the
    // selection. A row number that names no row leaves no current row.
    if (row) {
        for (const std::int32_t entry : std::vector<std::int32_t>(selection_))
            SetRowStateAndDraw(entry, kRowNormal);
        selection_.clear();
        std::int32_t next = Row(*row) ? *row : 0;
        if (currentRow_ != 0) SetRowStateAndDraw(currentRow_, kRowNormal);
        currentRow_ = next;
        if (currentRow_ != 0) SetRowStateAndDraw(currentRow_, kRowSelected);
    }
    // Returns 0 whenever currentRow_ names no existing row.
    return Row(currentRow_) ? currentRow_ : 0;
}

// With a value this stores it. Either way the current setting is returned; HotTrack below works
// alike.
bool ListBox::SingleSelect(std::optional<bool> value) {
    if (value) singleSelect_ = *value;
    return singleSelect_;
}

bool ListBox::HotTrack(std::optional<bool> value) {
    if (value) hotTrack_ = *value;
    return hotTrack_;
}

// position is the 1-based place in selection_, or its size + 1 when the row is absent. For
// example, selection {4, 7} and row 7 give 2.
bool ListBox::FindSelected(std::int32_t row, std::int32_t& position) const {
    const auto it = std::find(selection_.begin(), selection_.end(), row);
    position = std::int32_t(it - selection_.begin()) + 1;
    return it != selection_.end();
}

bool ListBox::AddToSelection(std::int32_t row) {
    // Refused for single-select lists and unknown rows. A row that is already selected returns
    // true without a redraw.
    if (!Row(row) || singleSelect_) return false;
    std::int32_t position = 0;
    if (FindSelected(row, position)) return true;
    selection_.push_back(row);
    SetRowStateAndDraw(row, kRowSelected);
    return true;
}

bool ListBox::RemoveFromSelection(std::int32_t row) {
    if (!Row(row)) return false;
    std::int32_t position = 0;
    // A row that is not selected counts as success.
    if (!FindSelected(row, position)) return true;
    selection_.erase(selection_.begin() + (position - 1));
    SetRowStateAndDraw(row, kRowNormal);
    return true;
}

bool ListBox::IsSelected(std::int32_t row) const {
    // Reads the row's state, not selection_, so a state set through RowState also counts.
    const ListRow* r = Row(row);
    return r && r->state == kRowSelected;
}

// Single-select lists ignore this. select rebuilds the selection as rows 1..RowCount in order,
// while false leaves it untouched. check ticks every row and never unticks any.
void ListBox::SelectAll(bool select, bool check) {
    if (singleSelect_) return;
    if (select) {
        selection_.clear();
        for (std::int32_t row = 1; row <= RowCount(); ++row) {
            selection_.push_back(row);
            rows_[std::size_t(row - 1)].state = kRowSelected;
        }
    }
    if (check)
        for (ListRow& row : rows_) row.checked = 1;
    DrawCachedRows();
    Paint();
}

// Search and view.

std::int32_t ListBox::FindRowA(std::string_view text, std::int32_t start, bool exact,
                               std::int32_t column) const {
    // Empty lists and fixedExtent_ lists find nothing. Column 0 searches every column, an unknown
    // column gives 0, and the search starts at max(start, 1).
    if (rows_.empty() || fixedExtent_) return 0;
    if (column != 0 && !Column(column)) return 0;
    // Texts are compared as code points: equal, or (not exact) ending with the search text.
    auto matches = [&](const std::string& cell) { return exact ? cell == text : cell.ends_with(text); };
    for (std::int32_t row = std::max(start, 1); row <= RowCount(); ++row) {
        const ListRow& r = rows_[std::size_t(row - 1)];
        if (column != 0) {
            if (matches(r.texts[std::size_t(column - 1)])) return row;
        } else if (std::any_of(r.texts.begin(), r.texts.end(), matches)) {
            return row;
        }
    }
    return 0;
}

std::int32_t ListBox::FindRow(std::u16string_view text, std::int32_t start, bool exact,
                              std::int32_t column) const {
    return FindRowA(WideToAnsi(text), start, exact, column);
}

// Returns the first row at or after start whose data equals data, or 0.
std::int32_t ListBox::FindRowByData(std::int32_t start, std::intptr_t data) const {
    for (std::int32_t row = std::max(start, 1); row <= RowCount(); ++row)
        if (rows_[std::size_t(row - 1)].data == data) return row;
    return 0;
}

bool ListBox::EnsureVisible(std::int32_t row) {
    if (!Row(row)) return false;
    // Rows topRow_ to topRow_ + visibleRows_ - 1 count as in view, so the last, possibly partial,
    // slot does not.
    if (row >= topRow_ && row <= topRow_ + visibleRows_ - 1) return true;
    std::int32_t target = 0;
    if (!fixedExtent_) {
        // Puts the row's bottom edge at the bottom of the rows area, capped at the last page. For
        // example, row 10, rowHeight_ 20 and height 100 give 100. With fixedExtent_ the target
        // stays 0.
        target = std::int32_t(std::trunc(double(row) * rowHeight_ - rowsRect_.height));
        target = std::min(target, std::int32_t(std::trunc(contentHeight_ - rowsRect_.height)));
    }
    vScrollBar_.Position(target, true);
    // The view follows the position the bar actually holds after it is set.
    OnVScroll(vScrollBar_.Position());
    return true;
}

// Binders.

namespace {

// Adapts a typed row handler to an EventHandler. Missing arguments read as 0, arguments 1 to 4 are
// narrowed to int32, and an empty handler gives an empty EventHandler.
EventHandler RowEvent(ListBox::RowHandler handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](EventArgs args) -> std::intptr_t {
        auto at = [&](std::size_t i) { return i < args.size() ? args[i] : 0; };
        return handler(at(0), std::int32_t(at(1)), std::int32_t(at(2)), std::int32_t(at(3)),
                       std::int32_t(at(4)));
    };
}

// Like RowEvent, with three narrowed arguments after the first.
EventHandler HeaderEvent(ListBox::HeaderHandler handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](EventArgs args) -> std::intptr_t {
        auto at = [&](std::size_t i) { return i < args.size() ? args[i] : 0; };
        return handler(at(0), std::int32_t(at(1)), std::int32_t(at(2)), std::int32_t(at(3)));
    };
}

// Like RowEvent, with two narrowed arguments after the first.
EventHandler PairEvent(ListBox::PairHandler handler) {
    if (!handler) return {};
    return [handler = std::move(handler)](EventArgs args) -> std::intptr_t {
        auto at = [&](std::size_t i) { return i < args.size() ? args[i] : 0; };
        return handler(at(0), std::int32_t(at(1)), std::int32_t(at(2)));
    };
}

}  // namespace

// Each binder wraps the handler with the matching adapter and binds it to its notification.
void ListBox::OnRowClicked(RowHandler handler) {
    BindEvent(UIN_LIST_ROW_CLICK, RowEvent(std::move(handler)));
}

void ListBox::OnRowRightClicked(RowHandler handler) {
    BindEvent(UIN_LIST_ROW_RCLICK, RowEvent(std::move(handler)));
}

void ListBox::OnHeaderClicked(HeaderHandler handler) {
    BindEvent(UIN_LIST_HEADER_CLICK, HeaderEvent(std::move(handler)));
}

void ListBox::OnHeaderRightClicked(HeaderHandler handler) {
    BindEvent(UIN_LIST_HEADER_RCLICK, HeaderEvent(std::move(handler)));
}

void ListBox::OnCurrentRowChanged(PairHandler handler) {
    BindEvent(UIN_LIST_CURRENT_CHANGED, PairEvent(std::move(handler)));
}

void ListBox::OnRowCheckToggled(PairHandler handler) {
    BindEvent(UIN_LIST_CHECK_TOGGLED, PairEvent(std::move(handler)));
}

}  // namespace orvane
