// The multi-column list: a header of columns, rows of cells with text and an image, optional
// check boxes, a current row, an optional multi-selection, sorting by a column and two member
// scroll bars. Rows are drawn into a row cache one band per row, so that a change redraws only
// its rows and scrolling moves the cache instead of redrawing it.
//
// The data operations live in ListBoxModel.cpp and ListBoxSort.cpp, measuring and scrolling in
// ListBoxLayout.cpp, drawing in ListBoxPaint.cpp and the pointer in ListBoxInput.cpp.
//
// Rows and columns are numbered from 1; 0 answers "none". Every operation runs on the UI
// thread: a worker fills a list through CallOnControl, with commit off, and shows the result
// with one RedrawRow or Redraw at the end.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/ScrollBar.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiImageList.h"

namespace orvane {

// Sent through DispatchEvent from the pointer code. Row clicks carry row, column, x and y, or four
// zeros when released off every column or with no pressed row. Current-changed carries the new
// row, then the old one. Check-toggled carries the row and its new check value. Header clicks
// carry the column and the x and y within the header.
inline constexpr std::uint32_t UIN_LIST_ROW_CLICK = 20401;
inline constexpr std::uint32_t UIN_LIST_ROW_RCLICK = 20402;
inline constexpr std::uint32_t UIN_LIST_CURRENT_CHANGED = 20403;
inline constexpr std::uint32_t UIN_LIST_CHECK_TOGGLED = 20404;
inline constexpr std::uint32_t UIN_LIST_HEADER_CLICK = 20405;
inline constexpr std::uint32_t UIN_LIST_HEADER_RCLICK = 20406;

// Row states.
inline constexpr std::int32_t kRowNormal = 0;
// Selected marks the current row in single-select mode and each member of the selection. Hot is
// the hover look, which the pointer code gives only to a row in the normal state and takes back
// when the pointer leaves.
inline constexpr std::int32_t kRowSelected = 2;
inline constexpr std::int32_t kRowHot = 128;

// Sort kinds; any other kind sorts by whole number.
inline constexpr std::int32_t kSortText = 1;
inline constexpr std::int32_t kSortDate = 3;

// Column edges come from summing the widths left to right; a column 3 or fewer pixels wide counts
// as collapsed to the splitter test.
struct ListColumn {
    std::string title;
    std::int32_t image = 0;
    std::int32_t alignment = 0;  // 0 near, 1 centre, 2 far
    std::int32_t width = 50;
    std::int32_t tag = 0;
    std::int32_t sortState = 0;
};

// checked is flipped as 1 - checked when its box is clicked, so it is kept at 0 or 1. state holds
// one of the row states above.
struct ListRow {
    std::vector<std::string> texts;
    std::vector<std::int32_t> values;
    std::int32_t state = kRowNormal;
    std::int32_t checked = 0;
    std::intptr_t data = 0;
    std::int64_t sortKey = 0;
    std::int32_t indent = 0;
    gfx::Argb textColour = 0;
    gfx::Argb backgroundColour = 0;
    gfx::Size size;
};

// Bit 1 of headerHidden hides the header, and fixedExtent hides it as well.
struct ListBoxOptions {
    bool fixedExtent = false;
    std::int32_t headerHidden = 0;
    bool headerActive = true;
    bool singleSelect = true;
    bool checkBoxes = false;
    ImageListHandle headerImageList;
    ImageListHandle rowImageList;
    gfx::Argb textColour = 0xF0000000;
    gfx::Argb backgroundColour = 0xFFFFFFFF;
    std::optional<std::string> fontFace;
    std::optional<std::int32_t> fontSize;
    std::optional<std::int32_t> fontStyle;
    gfx::Argb borderColour = 0x66000000;
    bool visible = true;
};

struct InsertRowOptions {
    std::int32_t value = 0;
    std::intptr_t data = 0;
    std::int32_t indent = 0;
    std::optional<gfx::Argb> textColour;  // left out: the list's
    gfx::Argb backgroundColour = 0;
    bool commit = false;
};

// Rows and columns are stored in vectors at index number - 1. The selection lives apart from the
// rows but is mirrored in each row's kRowSelected state.
class ListBox : public UiControl {
  public:
    using RowHandler = std::function<std::intptr_t(std::intptr_t list, std::int32_t row, std::int32_t column,
                                                   std::int32_t x, std::int32_t y)>;
    using HeaderHandler =
        std::function<std::intptr_t(std::intptr_t list, std::int32_t column, std::int32_t x, std::int32_t y)>;
    using PairHandler =
        std::function<std::intptr_t(std::intptr_t list, std::int32_t first, std::int32_t second)>;

    ListBox();
    ~ListBox() override;

    ControlHandle Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, const ListBoxOptions& options = {});

    // Columns.
    std::int32_t InsertColumnA(std::int32_t index, std::string_view title, std::int32_t width = 50,
                               std::optional<std::int32_t> alignment = std::nullopt, std::int32_t image = 0);
    std::int32_t InsertColumn(std::int32_t index, std::u16string_view title, std::int32_t width = 50,
                              std::optional<std::int32_t> alignment = std::nullopt, std::int32_t image = 0);
    bool DeleteColumn(std::int32_t column);
    std::int32_t ColumnCount() const { return std::int32_t(columns_.size()); }
    std::int32_t ColumnWidth(std::int32_t column) const;
    void SetColumnWidth(std::int32_t column, std::int32_t width);

    // Rows.
    std::int32_t InsertRowA(std::int32_t index, std::string_view text, const InsertRowOptions& options = {});
    std::int32_t InsertRow(std::int32_t index, std::u16string_view text,
                           const InsertRowOptions& options = {});
    bool DeleteRow(std::int32_t row);
    void Clear();
    std::int32_t RowCount() const { return std::int32_t(rows_.size()); }
    // Redraws the row's band in the row cache; commit also puts it on screen.
    bool RedrawRow(std::int32_t row, bool commit = true) { return DrawRow(row, commit); }

    // Cells.
    bool SetCellA(std::int32_t row, std::int32_t column, std::string_view text, std::int32_t value = 0,
                  bool commit = false);
    bool SetCell(std::int32_t row, std::int32_t column, std::u16string_view text, std::int32_t value = 0,
                 bool commit = false);
    std::string CellTextA(std::int32_t row, std::int32_t column = 1) const;
    std::u16string CellText(std::int32_t row, std::int32_t column = 1) const;
    bool SetCellValue(std::int32_t row, std::int32_t column, std::int32_t value, bool redraw = true);
    std::int32_t CellValue(std::int32_t row, std::int32_t column) const;

    // Row attributes.
    std::int32_t RowState(std::int32_t row, std::optional<std::int32_t> state = std::nullopt);
    bool SetRowData(std::int32_t row, std::intptr_t data);
    std::intptr_t RowData(std::int32_t row) const;
    bool RowColors(std::int32_t row, std::optional<gfx::Argb> textColour,
                   std::optional<gfx::Argb> backgroundColour = std::nullopt, bool redraw = true);
    std::int32_t RowChecked(std::int32_t row) const;
    std::int32_t SetRowChecked(std::int32_t row, std::int32_t checked);

    // Current row and selection.
    std::int32_t CurrentRow(std::optional<std::int32_t> row = std::nullopt);
    bool SingleSelect(std::optional<bool> value = std::nullopt);
    bool HotTrack(std::optional<bool> value = std::nullopt);
    bool AddToSelection(std::int32_t row);
    bool RemoveFromSelection(std::int32_t row);
    // Returns a copy, in the order rows were added, not sorted by row number.
    std::vector<std::int32_t> Selection() const { return selection_; }
    std::int32_t SelectionCount() const { return std::int32_t(selection_.size()); }
    bool IsSelected(std::int32_t row) const;
    void SelectAll(bool select, bool check);

    // Search and view.
    std::int32_t FindRowA(std::string_view text, std::int32_t start = 1, bool exact = true,
                          std::int32_t column = 1) const;
    std::int32_t FindRow(std::u16string_view text, std::int32_t start = 1, bool exact = true,
                         std::int32_t column = 1) const;
    std::int32_t FindRowByData(std::int32_t start, std::intptr_t data) const;
    bool EnsureVisible(std::int32_t row);
    // The rect is relative to the rows area; the press code adds the area's corner and subtracts
    // VerticalOffset to place it in the control.
    bool RowRectOf(std::int32_t row, gfx::RectF& rect) const { return RowRect(row, rect); }

    // Sorting: direction 1 ascending, 2 descending; kind 1 text, 3 date, other whole number.
    void SortByColumn(std::int32_t column, std::int32_t direction, std::int32_t kind);

    // Binders.
    void OnRowClicked(RowHandler handler);
    void OnRowRightClicked(RowHandler handler);
    void OnHeaderClicked(HeaderHandler handler);
    void OnHeaderRightClicked(HeaderHandler handler);
    void OnCurrentRowChanged(PairHandler handler);
    void OnRowCheckToggled(PairHandler handler);

    // What tests and owners read.
    const ListRow* Row(std::int32_t row) const;
    const ListColumn* Column(std::int32_t column) const;
    // The row whose band starts at the top of the rows area, before VerticalOffset is applied; 1
    // when nothing is scrolled.
    std::int32_t TopRow() const { return topRow_; }
    std::int32_t HotRow() const { return hotRow_; }
    std::int32_t RowHeight() const { return rowHeight_; }
    std::int32_t HeaderHeight() const { return headerHeight_; }
    std::int32_t VisibleRows() const { return visibleRows_; }
    std::int32_t ContentWidth() const { return contentWidth_; }
    std::int32_t ContentHeight() const { return contentHeight_; }
    std::int32_t ScrollY() const { return scrollY_; }
    std::int32_t ScrollX() const { return scrollX_; }
    // Both rects are in control coordinates; hit testing truncates them to whole pixels first.
    const gfx::RectF& RowsRect() const { return rowsRect_; }
    const gfx::RectF& HeaderRect() const { return headerRect_; }
    const gfx::Surface& RowCache() const { return rowCache_; }
    ScrollBar& VScrollBar() { return vScrollBar_; }
    ScrollBar& HScrollBar() { return hScrollBar_; }
    std::int32_t DragMode() const { return dragMode_; }

    // Hit testing: 2 rows area, 1 header, 0 elsewhere. x and y become relative to the row (or
    // the header), the scroll position included.
    struct Hit {
        int area = 0;
        std::int32_t row = 0;
        std::int32_t column = 0;
        std::int32_t x = 0;
        std::int32_t y = 0;
    };
    // For example, rowsRect_.y 20, rowHeight_ 18, topRow_ 1, no offset and point.y 60 give row
    // trunc(1 + 40 / 18) = 3 and y 60 - 20 - 2 * 18 = 4 within it. The row can be past the last
    // row, so callers check it.
    Hit HitTest(gfx::Point point, bool wantColumn = true) const;
    // x is in control coordinates; the answer is 0 left of the first column or right of the last
    // one.
    std::int32_t ColumnAtX(double x) const;
    bool IsValidCell(std::optional<std::int32_t> row, std::optional<std::int32_t> column) const;

  protected:
    // Defined in ListBoxInput.cpp, with the pointer handling.
    std::intptr_t HandleMessage(const ControlMessage& message) override;

    // Hooks a derived kind draws with; nonzero: it has drawn the part itself.
    virtual void MeasureHook(std::int32_t& headerHeight, std::int32_t& rowWidth, std::int32_t& rowHeight) {}
    virtual std::intptr_t RowsBackgroundHook(gfx::Painter& painter, const gfx::RectF& rect) { return 0; }
    virtual std::intptr_t RowBackgroundHook(gfx::Painter& painter, const gfx::RectF& rect, std::int32_t state,
                                            std::int32_t row) {
        return 0;
    }
    virtual std::intptr_t CellHook(gfx::Painter& painter, const gfx::RectF& cell, std::int32_t state,
                                   std::int32_t row, std::int32_t column, gfx::RectF& imageRect,
                                   gfx::RectF& textRect) {
        return 0;
    }
    virtual std::intptr_t HeaderCellHook(gfx::Painter& painter, const gfx::RectF& content, std::int32_t tag,
                                         std::int32_t column, gfx::RectF& imageRect, gfx::RectF& textRect) {
        return 0;
    }
    virtual std::intptr_t HeaderBackgroundHook(gfx::Painter& painter, const gfx::RectF& rect) { return 0; }
    virtual std::intptr_t HeaderHighlightHook(gfx::Painter& painter, const gfx::RectF& cell,
                                              std::int32_t column, std::int32_t state) {
        return 0;
    }
    // Called while hot tracking is off and the pointer is over a valid cell, with row-relative x
    // and y.
    virtual void HoverHook(std::int32_t row, std::int32_t column, std::int32_t x, std::int32_t y) {}

  private:
    // ListBoxModel.cpp
    ListRow* MutableRow(std::int32_t row);
    void SetRowStateAndDraw(std::int32_t row, std::int32_t state, bool commit = true);
    void DrawCachedRows();
    // position comes back 1-based; the Ctrl press erases the entry at position - 1.
    bool FindSelected(std::int32_t row, std::int32_t& position) const;
    void RedrawRowInCache(std::int32_t row, bool commit);

    // ListBoxLayout.cpp
    void OnCreate();
    void Layout();
    void OnVScroll(std::int32_t position);
    void OnHScroll(std::int32_t position);
    bool RowRect(std::int32_t row, gfx::RectF& rect) const;
    void BlitCacheBand(const gfx::Rect& source, const gfx::Rect& destination);
    void ClearCache();
    std::int32_t VerticalOffset() const;
    gfx::RectF RowsClip() const;
    // Bit 1 of headerHidden_ or fixedExtent_ hides the header.
    bool HeaderShown() const { return !(headerHidden_ & 1) && !fixedExtent_; }
    std::int32_t VBarWidth() const;
    std::int32_t HBarHeight() const;

    // ListBoxPaint.cpp
    void Paint();
    void DrawHeader(std::int32_t column, std::int32_t state, bool standalone);
    void DrawRowsArea(bool standalone);
    bool DrawRow(std::int32_t row, bool commit);
    void RefreshRowsRect(const gfx::RectF& rect, bool marker = false,
                         std::optional<gfx::RectF> band = std::nullopt);
    void DrawCache(gfx::Painter& painter);
    unsigned WindowAlpha() const;
    gfx::Argb WindowColour(unsigned alpha) const;

    // ListBoxInput.cpp
    std::int32_t BuildSplitterRects();
    bool SplitterHitTest(std::int32_t x, std::int32_t y, std::int32_t& column, std::int32_t& edge);
    void ResizeColumn(std::int32_t column, std::int32_t origin, std::int32_t x);
    void OnMouseMove(const ControlMessage& message);
    void OnHotTrack(const Hit& hit);
    void OnPress(const ControlMessage& message, bool left);
    // True when the press ends there (a Shift range keeps the current row).
    bool OnMultiPress(const Hit& hit, bool valid, bool left, gfx::Point point);
    void OnRelease(const ControlMessage& message, bool left);
    void OnMouseLeave();

    std::int32_t clipToScrollBars_ = 0;
    gfx::Argb shadeColour_ = 0;
    std::vector<ListRow> rows_;
    std::vector<ListColumn> columns_;
    // One rect per column, spanning 3 pixels left to 4 pixels right of the column's right edge.
    // The edges are summed widths without the scroll offset, which matches the scroll-adjusted x
    // from HitTest.
    std::vector<gfx::Rect> splitterRects_;
    bool fixedExtent_ = false;
    std::int32_t scrollX_ = 0;
    std::int32_t scrollY_ = 0;
    // 1-based and never 0; it is set back to 1 on destroy.
    std::int32_t topRow_ = 1;
    // The row last pressed or hovered; 0 for none. It can name a number past the last row, so it
    // is checked with Row before use.
    std::int32_t hotRow_ = 0;
    std::int32_t currentRow_ = 0;
    // Filled only by multi-select presses and the rubber band; single-select mode tracks
    // currentRow_ alone.
    std::vector<std::int32_t> selection_;
    std::int32_t headerHeight_ = 0;
    std::int32_t rowWidth_ = 0;
    std::int32_t rowHeight_ = 0;
    // The header column under the pointer or last pressed. During a column drag, it is the column
    // being resized.
    std::int32_t hotHeaderColumn_ = 0;
    std::int32_t rowsPerLine_ = 1;
    std::int32_t contentWidth_ = 0;
    std::int32_t contentHeight_ = 0;
    std::int32_t visibleRows_ = 0;
    gfx::RectF rowsRect_;
    gfx::RectF headerRect_;
    gfx::Argb textColour_ = 0xF0000000;
    gfx::Argb borderColour_ = 0x66000000;
    gfx::Argb backgroundColour_ = 0xFFFFFFFF;
    ScrollBar vScrollBar_;
    ScrollBar hScrollBar_;
    bool checkBoxes_ = false;
    bool singleSelect_ = true;
    // Column 1 is never resized narrower than this width plus 6 while check boxes are shown.
    gfx::Size checkBoxSize_;
    ImageListHandle headerImageList_;
    ImageListHandle rowImageList_;
    std::int32_t headerHidden_ = 0;
    bool headerActive_ = true;
    bool hotTrack_ = false;
    // 0 none, 1 column resize from a splitter, 2 rubber-band selection.
    std::int32_t dragMode_ = 0;
    // Mode 1: the marker's current x. Mode 2: the press x. After a band release: the first row of
    // the band.
    std::int32_t dragX_ = 0;
    // Mode 1: the marker x at the press, from which the width change is measured. Mode 2: the
    // press y. After a band release: the last row.
    std::int32_t dragStart_ = 0;
    gfx::Surface rowCache_;
    // Rows of the cache from here down hold nothing yet (they are as the cache was made).
    int cacheInkBottom_ = 0;
};

}  // namespace orvane
