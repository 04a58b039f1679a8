// The list under the pointer: the notifications and their order, single and multiple selection,
// check boxes, hover, header clicks, column resizing, the wheel and the Tab refusal; and the
// row cache drawing only the rows a scroll exposes.
#include <gtest/gtest.h>

#include <functional>

#include "ListsTestSupport.h"
#include "ui/controls/ListBox.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::ThemedHost;

using Event = std::vector<std::intptr_t>;

// A list of 8 rows and two 60-pixel columns that records every notification; 20403 also records
// whether the old row was still selected when it was raised.
struct Harness {
    // This host gives the list a window that carries the default theme.
    ThemedHost host;
    ListBox list;
    // Each entry starts with the code its handler pushes, followed by that handler's arguments.
    std::vector<Event> events;

    // The list fills x 0 to 200 and y 0 to 260. Rows are appended at index 0, so row N holds "row
    // N".
    explicit Harness(ListBoxOptions options = {}, int rows = 8) {
        list.Create(host.hwnd, 0, 0, 200, 260, options);
        list.InsertColumnA(0, "a", 60);
        list.InsertColumnA(0, "b", 60);
        for (int row = 1; row <= rows; ++row) list.InsertRowA(0, "row " + std::to_string(row));
        list.OnRowClicked([this](std::intptr_t, int row, int column, int x, int y) {
            events.push_back({20401, row, column, x, y});
            return 0;
        });
        list.OnRowRightClicked([this](std::intptr_t, int row, int column, int x, int y) {
            events.push_back({20402, row, column, x, y});
            return 0;
        });
        // The old row's state is read inside the handler, which shows whether the list raises the
        // change before or after it clears that row.
        list.OnCurrentRowChanged([this](std::intptr_t, int now, int old) {
            events.push_back({20403, now, old, list.RowState(old)});
            return 0;
        });
        // The current row is recorded to show that a check toggle leaves it alone.
        list.OnRowCheckToggled([this](std::intptr_t, int row, int state) {
            events.push_back({20404, row, state, list.CurrentRow()});
            return 0;
        });
        list.OnHeaderClicked([this](std::intptr_t, int column, int x, int y) {
            events.push_back({20405, column, x, y});
            return 0;
        });
    }
    // The point is 30 pixels into the given 60-pixel column, on the middle line of the row. For
    // example, column 3 lands at rows.x + 150, past the two columns that end at 120. A row above 8
    // lands below the last row.
    gfx::Point RowPoint(int row, int column = 1) const {
        const gfx::RectF& r = list.RowsRect();
        return {int(r.x) + 30 + (column - 1) * 60,
                int(r.y) + (row - 1) * list.RowHeight() + list.RowHeight() / 2};
    }
    void Modifiers(events::Modifiers modifiers) {
        // The modifier state is set through the headless toolkit with a pointer move to 500,500,
        // which lies outside the list's 200 x 260 bounds.
        testing::StartHeadlessToolkit().MovePointer(host.hwnd, {500, 500}, modifiers);
    }
    void Press(gfx::Point p, bool left = true, events::Modifiers modifiers = {}) {
        Modifiers(modifiers);
        // wParam is 1 while the left button is down and 2 while the right one is, as in Windows
        // button flags.
        list.ProcessMessage(left ? WM_LBUTTONDOWN : WM_RBUTTONDOWN, left ? 1 : 2, PackWords(p.x, p.y));
    }
    void Release(gfx::Point p, bool left = true) {
        list.ProcessMessage(left ? WM_LBUTTONUP : WM_RBUTTONUP, 0, PackWords(p.x, p.y));
        // Modifiers are cleared after each release, so a later step starts with none held.
        Modifiers({});
    }
    void Click(gfx::Point p, bool left = true, events::Modifiers modifiers = {}) {
        Press(p, left, modifiers);
        Release(p, left);
    }
    std::vector<int> States() {
        std::vector<int> states;
        for (int row = 1; row <= list.RowCount(); ++row) states.push_back(list.RowState(row));
        return states;
    }
};

// Each case runs on a fresh Harness built with its own options, so no selection or event carries
// over from one case to the next.
TEST(ListBoxInput, Table) {
    const int x = 30;  // the first column's x in row coordinates
    struct Case {
        const char* what;
        ListBoxOptions options;
        std::function<void(Harness&)> run;
    };
    const Case cases[] = {
        {"single selection: 20403 before the change, then the click",
         {.headerHidden = 1},
         [&](Harness& h) {
             // Row 2 is current, and a click on row 4 raises the change first, while row 2 still
             // reads as selected. The click follows, in row coordinates (30, half a row).
             h.list.CurrentRow(2);
             h.Click(h.RowPoint(4));
             const std::vector<Event> expected{{20403, 4, 2, kRowSelected},
                                               {20401, 4, 1, x, h.list.RowHeight() / 2}};
             EXPECT_EQ(h.events, expected);
             EXPECT_EQ(h.States(), (std::vector<int>{0, 0, 0, 2, 0, 0, 0, 0}));
             EXPECT_EQ(h.list.CurrentRow(), 4);
         }},
        {"right of the last column: new row 0, nothing selected",
         {.headerHidden = 1},
         [&](Harness& h) {
             h.list.CurrentRow(4);
             // At x = rows.x + 150 the pointer lies right of both columns, so the change and the
             // click report row 0 and all-zero coordinates.
             const gfx::Point p = h.RowPoint(3, 3);
             h.Click(p);
             const std::vector<Event> expected{{20403, 0, 4, kRowSelected}, {20401, 0, 0, 0, 0}};
             EXPECT_EQ(h.events, expected);
             EXPECT_EQ(h.States(), std::vector<int>(8, 0));
             // No row is selected, yet the current row reads 3, the row under the pointer.
             EXPECT_EQ(h.list.CurrentRow(), 3);
         }},
        {"below the last row: the row number under the pointer",
         {.headerHidden = 1},
         [&](Harness& h) {
             h.list.CurrentRow(2);
             // Row 10 of an 8-row list lies below the last row. Both notifications carry 10, while
             // CurrentRow() answers 0 and no state changes.
             h.Click(h.RowPoint(10));
             const std::vector<Event> expected{{20403, 10, 2, kRowSelected},
                                               {20401, 10, 1, x, h.list.RowHeight() / 2}};
             EXPECT_EQ(h.events, expected);
             EXPECT_EQ(h.States(), std::vector<int>(8, 0));
             EXPECT_EQ(h.list.CurrentRow(), 0) << "the number names no row";
         }},
        {"Ctrl toggles a row in the selection",
         {.headerHidden = 1, .singleSelect = false},
         [&](Harness& h) {
             h.Click(h.RowPoint(2));
             h.Click(h.RowPoint(5), true, {.control = true});
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{2, 5}));
             h.Click(h.RowPoint(2), true, {.control = true});
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{5}));
             EXPECT_EQ(h.list.RowState(2), kRowNormal);
         }},
        {"Shift selects 3 to 7, then 3 back to 1",
         {.headerHidden = 1, .singleSelect = false},
         [&](Harness& h) {
             // Row 3 becomes the anchor and row 8 is added. A Shift click on 7 replaces the
             // selection with 3 to 7 and drops row 8.
             h.Click(h.RowPoint(8));
             h.list.CurrentRow(3);
             h.list.AddToSelection(8);
             h.Click(h.RowPoint(7), true, {.shift = true});
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{3, 4, 5, 6, 7}));
             EXPECT_EQ(h.States(), (std::vector<int>{0, 0, 2, 2, 2, 2, 2, 0}));
             EXPECT_EQ(h.list.CurrentRow(), 3);
             h.Click(h.RowPoint(1), true, {.shift = true});
             // The selection lists rows from the anchor toward the clicked row, so a Shift click
             // on row 1 gives 3, 2, 1.
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{3, 2, 1}));
             EXPECT_EQ(h.States(), (std::vector<int>{2, 2, 2, 0, 0, 0, 0, 0}));
             EXPECT_EQ(h.list.CurrentRow(), 3);
         }},
        {"a right press keeps a selection it lands in",
         {.headerHidden = 1, .singleSelect = false},
         [&](Harness& h) {
             h.Click(h.RowPoint(2));
             h.Click(h.RowPoint(4), true, {.control = true});
             // A right click inside the selection keeps it. The click on row 6, which is outside,
             // replaces it with that row alone.
             h.Click(h.RowPoint(4), false);
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{2, 4}));
             h.Click(h.RowPoint(6), false);
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{6}));
             EXPECT_EQ(h.States(), (std::vector<int>{0, 0, 0, 0, 0, 2, 0, 0}));
         }},
        {"a rubber band selects the rows it spans",
         {.headerHidden = 1, .singleSelect = false},
         [&](Harness& h) {
             h.Press(h.RowPoint(2));
             // Drag mode 2 is the band drag. A move with wParam 1, the left button held, extends
             // the band to row 5, and the release returns the mode to 0.
             EXPECT_EQ(h.list.DragMode(), 2);
             h.list.ProcessMessage(WM_MOUSEMOVE, 1, PackWords(h.RowPoint(5).x, h.RowPoint(5).y));
             h.Release(h.RowPoint(5));
             EXPECT_EQ(h.list.Selection(), (std::vector<std::int32_t>{2, 3, 4, 5}));
             EXPECT_EQ(h.list.DragMode(), 0);
         }},
        {"a check box toggles with either button and selects nothing",
         {.headerHidden = 1, .checkBoxes = true},
         [&](Harness& h) {
             h.list.CurrentRow(1);
             gfx::Point box = h.RowPoint(3);
             // x = rows.x + 2 + 8 lands on the row's check box rather than its text.
             box.x = int(h.list.RowsRect().x) + 2 + 8;
             h.Click(box);
             h.Click(box, false);
             // The left click checks row 3 and the right click unchecks it. Current row 1 appears
             // in both events and row 3 never becomes selected.
             const std::vector<Event> expected{{20404, 3, 1, 1}, {20404, 3, 0, 1}};
             EXPECT_EQ(h.events, expected);
             EXPECT_EQ(h.list.CurrentRow(), 1);
             EXPECT_EQ(h.list.RowState(3), kRowNormal);
         }},
        {"hover marks a row hot, never a selected one, and leaving restores it",
         {.headerHidden = 1},
         [&](Harness& h) {
             h.list.CurrentRow(2);
             for (const int row : {2, 5}) {
                 const gfx::Point p = h.RowPoint(row);
                 h.list.ProcessMessage(WM_MOUSEMOVE, 0, PackWords(p.x, p.y));
             }
             // Row 2, current and selected, keeps state 2 under the pointer, while row 5 becomes
             // 128. Leaving sets row 5 back to 0.
             EXPECT_EQ(h.States(), (std::vector<int>{0, 2, 0, 0, 128, 0, 0, 0}));
             h.list.ProcessMessage(UIM_MOUSE_LEAVE);
             EXPECT_EQ(h.States(), (std::vector<int>{0, 2, 0, 0, 0, 0, 0, 0}));
         }},
        {"a header click is raised on the release over the pressed cell",
         {},
         [&](Harness& h) {
             // x = 90 falls in column 2, which spans 60 to 120. The event reports the point
             // relative to the header as (90, 5).
             const gfx::Point p{int(h.list.HeaderRect().x) + 90, int(h.list.HeaderRect().y) + 5};
             h.Click(p);
             const std::vector<Event> expected{{20405, 2, 90, 5}};
             EXPECT_EQ(h.events, expected);
             EXPECT_EQ(h.list.Column(2)->sortState, 0) << "a click does not sort";
         }},
        {"an inactive header raises nothing",
         {.headerActive = false},
         [&](Harness& h) {
             h.Click({int(h.list.HeaderRect().x) + 90, int(h.list.HeaderRect().y) + 5});
             EXPECT_TRUE(h.events.empty());
         }},
        {"a splitter drag stops at the column's left edge",
         {},
         [&](Harness& h) {
             const int edge = int(h.list.HeaderRect().x) + 60;
             const int y = int(h.list.HeaderRect().y) + 5;
             // Pressing on the boundary between the two columns at x = 60 starts drag mode 1.
             h.Press({edge, y});
             EXPECT_EQ(h.list.DragMode(), 1);
             h.list.ProcessMessage(WM_MOUSEMOVE, 1, PackWords(edge - 100, y));
             h.Release({edge - 100, y});
             // The drag moves 100 pixels left of the edge, but the width stops at 0 rather than
             // going negative. The content width is then column 2's 60 alone.
             EXPECT_EQ(h.list.ColumnWidth(1), 0);
             EXPECT_EQ(h.list.ContentWidth(), 60);
             // The collapsed column's band lies right of the edge: it opens again.
             h.Press({int(h.list.HeaderRect().x) + 2, y});
             h.Release({int(h.list.HeaderRect().x) + 40, y});
             // Pressing at x = 2, right of the collapsed column's edge, grabs column 1 again, and
             // the release at 40 leaves it 41 wide.
             EXPECT_EQ(h.list.ColumnWidth(1), 41);
         }},
        {"Tab passes a list without a current row",
         {},
         [&](Harness& h) {
             // A list with no current row answers 1 to focus arriving with wParam 1, while a list
             // whose current row is 1 answers 0.
             EXPECT_EQ(h.list.ProcessMessage(WM_SETFOCUS, 1, 0), 1);
             ListBox other;
             other.Create(h.host.hwnd, 0, 0, 100, 100);
             other.InsertColumnA(0, "c");
             other.InsertRowA(0, "r");
             other.CurrentRow(1);
             EXPECT_EQ(other.ProcessMessage(WM_SETFOCUS, 1, 0), 0);
         }},
    };
    for (const Case& k : cases) {
        // The trace puts the case's description into every failure raised while that case runs.
        SCOPED_TRACE(k.what);
        Harness h(k.options);
        k.run(h);
    }
}

TEST(ListBoxInput, WheelScrollsTheVerticalBarElseTheHorizontal) {
    Harness h({.headerHidden = 1}, 40);
    ASSERT_TRUE(h.list.VScrollBar().Visible());
    // The wheel delta goes in the high word of wParam, and -120 is one notch down. With 40 rows
    // the vertical bar is shown, so the list scrolls one row height and row 2 becomes the top row.
    h.list.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), 0);
    EXPECT_EQ(h.list.ScrollY(), h.list.RowHeight());
    EXPECT_EQ(h.list.TopRow(), 2);

    Harness wide({.headerHidden = 1}, 2);
    // The 300-pixel third column makes the content 420 wide in a 200-wide list, while its 2 rows
    // fit. Only the horizontal bar shows, and the wheel moves it by one arrow step.
    wide.list.InsertColumnA(0, "c", 300);
    ASSERT_FALSE(wide.list.VScrollBar().Visible());
    ASSERT_TRUE(wide.list.HScrollBar().Visible());
    wide.list.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, -120)), 0);
    EXPECT_EQ(wide.list.ScrollX(), wide.list.HScrollBar().ArrowStep());
}

// Counts the rows drawn into the cache.
class SpyList : public ListBox {
  public:
    // These are the rows passed to the background hook, in the order the cache drew them.
    std::vector<std::int32_t> drawn;

  protected:
    std::intptr_t RowBackgroundHook(gfx::Painter&, const gfx::RectF&, std::int32_t,
                                    std::int32_t row) override {
        drawn.push_back(row);
        return 0;
    }
};

TEST(ListBoxPaint, ScrollingDrawsOnlyTheExposedRows) {
    ThemedHost host;
    SpyList list;
    list.Create(host.hwnd, 0, 0, 200, 100, {.headerHidden = 1, .borderColour = 0});
    const int rh = list.RowHeight();
    // The list is made exactly 10 rows tall. The row cache holds one slot more, 11 × rh.
    list.Move(0, 0, 200, 10 * rh);
    ASSERT_EQ(list.VisibleRows(), 10);
    ASSERT_EQ(list.RowCache().height(), 11 * rh);
    list.InsertColumnA(0, "c", 150);
    for (int row = 1; row <= 40; ++row) list.InsertRowA(0, "row " + std::to_string(row));
    list.Redraw();

    // The third slot's picture before the scroll is the first slot's after it.
    auto band = [&](int slot) {
        // The slot's pixel rows are concatenated, so two slots compare equal only if every pixel
        // matches.
        std::vector<gfx::Argb> pixels;
        for (int y = slot * rh; y < (slot + 1) * rh; ++y)
            pixels.insert(pixels.end(), list.RowCache().Row(y),
                          list.RowCache().Row(y) + list.RowCache().width());
        return pixels;
    };
    const auto third = band(2);
    list.drawn.clear();
    list.EnsureVisible(12);  // two rows down
    EXPECT_EQ(list.TopRow(), 3);
    // Scrolling two rows draws only the two rows that enter at the bottom, 13 then 12. The rest of
    // the picture is shifted, so row 3's old slot 2 becomes slot 0.
    EXPECT_EQ(list.drawn, (std::vector<std::int32_t>{13, 12}));
    EXPECT_EQ(band(0), third);

    list.drawn.clear();
    // Half a row of offset goes on first, then one notch up. Only row 2 is drawn for this step.
    list.VScrollBar().Position(list.ScrollY() + rh / 2);
    list.ProcessMessage(WM_MOUSEWHEEL, std::uintptr_t(PackWords(0, 120)), 0);  // back up one row
    EXPECT_EQ(list.drawn, (std::vector<std::int32_t>{2}));

    list.drawn.clear();
    list.EnsureVisible(35);
    // Row 35 lies outside the cached rows, so all 11 slots are drawn again.
    EXPECT_EQ(list.drawn.size(), 11u) << "a scroll past the view redraws every slot";
}

}  // namespace
}  // namespace orvane
