// The list's data operations: the edge cases of columns, rows, selection, search and view, and
// the sort orders (collation, whole numbers, dates past 32 bits).
#include <gtest/gtest.h>

#include <functional>

#include "ListsTestSupport.h"
#include "ui/controls/ListBox.h"
#include "ui/controls/ListBoxSort.h"

namespace orvane {
namespace {

using testing::ThemedHost;

std::vector<std::string> Column1(const ListBox& list) {
    // The texts of column 1 are returned in row order.
    std::vector<std::string> texts;
    for (int row = 1; row <= list.RowCount(); ++row) texts.push_back(list.CellTextA(row, 1));
    return texts;
}

// A 200 x 100 list with `columns` columns and the rows given.
void Fill(ListBox& list, int columns, std::vector<std::string> rows) {
    // Columns c1 to cN are 60 pixels wide. Each row text is appended at index 0 and fills column
    // 1.
    for (int c = 1; c <= columns; ++c) list.InsertColumnA(0, "c" + std::to_string(c), 60);
    for (const std::string& text : rows) list.InsertRowA(0, text);
}

TEST(ListBoxModel, EdgeCases) {
    struct Case {
        const char* what;
        std::function<void(ListBox&)> run;
    };
    const Case cases[] = {
        {"a row needs a column",
         [](ListBox& l) {
             // With no columns, an insert answers 0 and adds nothing. Once there are columns it
             // answers 1, and the other columns of the new row hold empty text.
             EXPECT_EQ(l.InsertRowA(0, "x"), 0);
             EXPECT_EQ(l.RowCount(), 0);
             Fill(l, 2, {});
             EXPECT_EQ(l.InsertRowA(0, "x"), 1);
             EXPECT_EQ(l.CellTextA(1, 1), "x");
             EXPECT_EQ(l.CellTextA(1, 2), "");
         }},
        {"the first column is left-aligned",
         [](ListBox& l) {
             // Both columns ask for alignment 2, but column 1 reads 0.
             l.InsertColumnA(0, "a", 50, 2);
             l.InsertColumnA(0, "b", 50, 2);
             EXPECT_EQ(l.Column(1)->alignment, 0);
             EXPECT_EQ(l.Column(2)->alignment, 2);
         }},
        {"a new column gives every row an empty cell",
         [](ListBox& l) {
             Fill(l, 1, {"r1", "r2"});
             l.SetCellA(2, 1, "r2!");
             // Inserting at index 1 shifts the existing column to 2, and every row then holds two
             // values.
             EXPECT_EQ(l.InsertColumnA(1, "new"), 1);
             EXPECT_EQ(l.CellTextA(2, 1), "");
             EXPECT_EQ(l.CellTextA(2, 2), "r2!");
             EXPECT_EQ(l.Row(1)->values.size(), 2u);
         }},
        {"the last column stays",
         [](ListBox& l) {
             Fill(l, 1, {"r"});
             // The only column can't be deleted, and neither can index 0 or index 9.
             EXPECT_FALSE(l.DeleteColumn(1));
             EXPECT_EQ(l.ColumnCount(), 1);
             EXPECT_FALSE(l.DeleteColumn(0));
             EXPECT_FALSE(l.DeleteColumn(9));
         }},
        {"deleting rows renumbers current and selection",
         [](ListBox& l) {
             Fill(l, 1, {"1", "2", "3", "4"});
             l.SingleSelect(false);
             l.CurrentRow(2);
             // Deleting the current row leaves no current row. Deleting row 1 then moves the
             // selected row 3 to row 2, and index 5 fails because only two rows remain.
             EXPECT_TRUE(l.DeleteRow(2));
             EXPECT_EQ(l.CurrentRow(), 0);
             EXPECT_TRUE(l.AddToSelection(3));
             EXPECT_TRUE(l.DeleteRow(1));
             EXPECT_EQ(l.Selection(), std::vector<std::int32_t>{2});
             EXPECT_TRUE(l.IsSelected(2));
             EXPECT_FALSE(l.DeleteRow(5));
         }},
        {"an index past the end inserts nothing",
         [](ListBox& l) {
             Fill(l, 1, {"1", "2"});
             const int height = l.ContentHeight();
             // The index comes back unchanged even though no row is added, as 5 or -1, and the
             // content height stays the same.
             EXPECT_EQ(l.InsertRowA(5, "x"), 5);
             EXPECT_EQ(l.RowCount(), 2);
             EXPECT_EQ(l.ContentHeight(), height);
             EXPECT_EQ(l.InsertRowA(-1, "x"), -1);
         }},
        {"a current row that does not exist is none",
         [](ListBox& l) {
             Fill(l, 1, {"1", "2", "3"});
             l.SingleSelect(false);
             l.AddToSelection(1);
             // Setting current row 7 of 3 answers 0 and also clears the earlier selection of row
             // 1.
             EXPECT_EQ(l.CurrentRow(7), 0);
             EXPECT_EQ(l.SelectionCount(), 0);
             EXPECT_FALSE(l.IsSelected(1));
         }},
        {"single selection refuses more",
         [](ListBox& l) {
             Fill(l, 1, {"1", "2"});
             // In single selection, adding a row is refused, and select-all with its second flag
             // neither selects nor checks any row.
             EXPECT_FALSE(l.AddToSelection(1));
             l.SelectAll(true, true);
             EXPECT_EQ(l.SelectionCount(), 0);
             EXPECT_EQ(l.RowChecked(1), 0);
         }},
        {"text sort is collated and stable",
         [](ListBox& l) {
             Fill(l, 2, {"b", "B", "a", "b"});
             l.SetCellA(1, 2, "first b");
             l.SetCellA(4, 2, "second b");
             l.SingleSelect(false);
             l.CurrentRow(2);
             l.AddToSelection(3);
             // The ascending sort puts lower case before upper case for the same letter. The two
             // "b" rows keep their order, as their second cells show.
             l.SortByColumn(1, 1, kSortText);
             EXPECT_EQ(Column1(l), (std::vector<std::string>{"a", "b", "b", "B"}));
             EXPECT_EQ(l.CellTextA(2, 2), "first b");
             EXPECT_EQ(l.CellTextA(3, 2), "second b");
             // Sorting also clears the selection and row states, scrolls to the top and marks
             // column 1's sort state as 1.
             EXPECT_EQ(l.TopRow(), 1);
             EXPECT_TRUE(l.Selection().empty());
             for (int row = 1; row <= 4; ++row) EXPECT_EQ(l.RowState(row), kRowNormal) << row;
             EXPECT_EQ(l.Column(1)->sortState, 1);
             l.SortByColumn(1, 2, kSortText);
             // Direction 2 reverses the order, but the equal "b" rows still keep their insertion
             // order.
             EXPECT_EQ(Column1(l), (std::vector<std::string>{"B", "b", "b", "a"}));
             EXPECT_EQ(l.CellTextA(2, 2), "first b");
         }},
        {"one row is not sorted",
         [](ListBox& l) {
             Fill(l, 1, {"x"});
             l.SortByColumn(1, 1, kSortText);
             // A single row is left unsorted, so the column's sort state stays 0.
             EXPECT_EQ(l.Column(1)->sortState, 0);
         }},
        {"inexact search matches the end of a cell",
         [](ListBox& l) {
             Fill(l, 2, {"apple pie", "pie apple", "apple"});
             // With false, a cell that ends in the text matches, so the search passes "apple pie"
             // and finds row 2. The default call matches only row 3, a start of -4 still finds row
             // 3, and column 5 of a 2-column list finds nothing.
             EXPECT_EQ(l.FindRowA("apple", 1, false), 2);
             EXPECT_EQ(l.FindRowA("apple", 3, false), 3);
             EXPECT_EQ(l.FindRowA("apple"), 3);
             EXPECT_EQ(l.FindRowA("apple", -4, true, 0), 3);
             EXPECT_EQ(l.FindRowA("apple", 1, true, 5), 0);
         }},
        {"a row in view needs no scroll",
         [](ListBox& l) {
             Fill(l, 1, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12"});
             const int position = l.VScrollBar().Position();
             // Row 2 is already in view, so the bar's position doesn't move. Row 13 doesn't exist,
             // so the call fails.
             EXPECT_TRUE(l.EnsureVisible(2));
             EXPECT_EQ(l.VScrollBar().Position(), position);
             EXPECT_FALSE(l.EnsureVisible(13));
             EXPECT_TRUE(l.EnsureVisible(12));
             EXPECT_GT(l.TopRow(), 1);
             // After the scroll, the list's vertical offset equals the bar position.
             EXPECT_EQ(l.ScrollY(), l.VScrollBar().Position());
         }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        ThemedHost host;
        ListBox list;
        ASSERT_TRUE(list.Create(host.hwnd, 0, 0, 200, 100));
        k.run(list);
    }
}

TEST(ListBoxModel, OutOfRangeCellsAnswerEmpty) {
    ThemedHost host;
    ListBox list;
    list.Create(host.hwnd, 0, 0, 200, 100);
    Fill(list, 2, {"a"});
    // Row 0, row 2 of a one-row list, column 0, column 3 of a two-column list and negative indexes
    // all read empty or 0 and refuse writes.
    for (const auto& [row, column] : {std::pair{0, 1}, {2, 1}, {1, 0}, {1, 3}, {-1, -1}}) {
        EXPECT_EQ(list.CellTextA(row, column), "");
        EXPECT_EQ(list.CellValue(row, column), 0);
        EXPECT_FALSE(list.SetCellA(row, column, "x"));
        EXPECT_FALSE(list.SetCellValue(row, column, 3));
    }
    EXPECT_EQ(list.RowData(9), 0);
    EXPECT_EQ(list.RowState(9, 2), 0);
    EXPECT_EQ(list.SetRowChecked(9, 1), 0);
    EXPECT_EQ(list.ColumnWidth(9), 0);
}

TEST(ListBoxModel, InsertingAboveKeepsTheCurrentRowOnItsRow) {
    ThemedHost host;
    ListBox list;
    list.Create(host.hwnd, 0, 0, 200, 100);
    Fill(list, 1, {"a", "b", "c"});
    list.CurrentRow(2);
    // Inserting at index 1 pushes "b" from row 2 to row 3. The current row and its selection
    // follow it there.
    list.InsertRowA(1, "new");
    EXPECT_EQ(list.CurrentRow(), 3);
    EXPECT_EQ(list.CellTextA(list.CurrentRow()), "b");
    EXPECT_TRUE(list.IsSelected(3));
}

// Rows shown at once (commit) while the list is out of sight go to its row cache only: no canvas
// is made for them, and the list's first paint once shown carries them.
TEST(ListBoxModel, RowsCommittedOutOfSightShowWhenTheListDoes) {
    ThemedHost host;
    testing::RecordingControl page;
    page.Create(host.hwnd, 0, 0, 200, 100, {.visible = false});
    ListBox list;
    ASSERT_TRUE(list.Create(page, 0, 0, 200, 100, {.headerHidden = 1}));
    list.InsertColumnA(0, "c", 180);
    // The first batch of rows is discarded by Clear. The second batch goes under a 10-pixel
    // column.
    for (int i = 0; i < 3; ++i) list.InsertRowA(0, "row", {.backgroundColour = 0xFF00FF00, .commit = true});
    list.Clear();
    list.InsertColumnA(0, "d", 10);
    for (int i = 0; i < 3; ++i) list.InsertRowA(0, "row", {.backgroundColour = 0xFF00FF00, .commit = true});
    // While the page is hidden, the canvas stays 1 pixel wide.
    EXPECT_EQ(list.Fields().canvas.width(), 1);
    page.Visible(true);
    ASSERT_EQ(list.Fields().canvas.width(), 200);
    // x = 150 lies past the 10-pixel column, yet it holds the row's green background, which
    // therefore spans the full row width.
    EXPECT_EQ(list.Fields().canvas.Pixel(150, 3), 0xFF00FF00u);
}

TEST(ListBoxSort, DatesBeyond32BitSecondsKeepTheirOrder) {
    // 1860-12-30 plus 2^31 seconds is 1929-01-17; 2^32 seconds is 1997-02-04.
    const std::vector<std::string> dates{"2038-01-19 03:14:08",      "1860-12-30", "1997-02-05",
                                         "2100-01-01 00:00:00",      "1929-01-18", "not a date",
                                         "2023-06-07T09:35:19+00:00"};
    std::vector<ListRow> rows;
    for (const std::string& date : dates) rows.push_back(ListRow{.texts = {date}, .values = {0}});
    SortListRows(rows, 0, 1, kSortDate);
    std::vector<std::string> sorted;
    for (const ListRow& row : rows) sorted.push_back(row.texts[0]);
    // The unparseable text sorts first, and real dates sort in time order on either side of the
    // 32-bit second limits.
    EXPECT_EQ(sorted, (std::vector<std::string>{"not a date", "1860-12-30", "1929-01-18", "1997-02-05",
                                                "2023-06-07T09:35:19+00:00", "2038-01-19 03:14:08",
                                                "2100-01-01 00:00:00"}));
    // 1860-12-30 is key 0. One day and one second later gives 86400 + 1 = 86401.
    EXPECT_EQ(DateSortKey("1860-12-30"), 0);
    EXPECT_EQ(DateSortKey("1860-12-31 00:00:01"), 86401);
    EXPECT_EQ(DateSortKey("2100-01-01"), std::int64_t(87295) * 86400);
    // The year-month-day form written with 年, 月 and 日 gives the same key as the dashed form. An
    // impossible day gives kNoDate.
    EXPECT_EQ(DateSortKey("2023年6月7日"), DateSortKey("2023-06-07"));
    EXPECT_EQ(DateSortKey("2023-02-30"), kNoDate);
    // Whole numbers: leading number, 0 when none; any direction but 1 is descending.
    EXPECT_EQ(NumberSortKey("  -42abc"), -42);
    EXPECT_EQ(NumberSortKey("x1"), 0);
    EXPECT_EQ(NumberSortKey("99999999999999999999"), std::numeric_limits<std::int64_t>::max());
    std::vector<ListRow> numbers;
    for (const char* n : {"10", "9", "100", "9"})
        numbers.push_back(ListRow{.texts = {n}, .values = {0}, .data = 1});
    numbers[3].data = 2;
    // Direction 7 sorts descending, so "100" comes first. The two "9" rows keep data 1 before data
    // 2, so the sort is stable.
    SortListRows(numbers, 0, 7, 0);
    EXPECT_EQ(numbers[0].texts[0], "100");
    EXPECT_EQ(numbers[2].data, 1);
    EXPECT_EQ(numbers[3].data, 2);
}

TEST(ListBoxSort, CollationOrdersChineseByPinyinThenLatin) {
    std::vector<ListRow> rows;
    for (const char* name : {"张三", "Steve", "阿狸", "李四", "alex", "Alex", "王五", "赵六", "bob"})
        rows.push_back(ListRow{.texts = {name}, .values = {0}});
    SortListRows(rows, 0, 1, kSortText);
    std::vector<std::string> sorted;
    for (const ListRow& row : rows) sorted.push_back(row.texts[0]);
    // The Chinese names come first, in pinyin order a, li, wang, zhang, zhao. Latin names follow,
    // with lower case ahead of upper case for the same spelling.
    EXPECT_EQ(sorted, (std::vector<std::string>{"阿狸", "李四", "王五", "张三", "赵六", "alex", "Alex", "bob",
                                                "Steve"}));
    // A direction that is neither keeps the order.
    SortListRows(rows, 0, 5, kSortText);
    EXPECT_EQ(rows[0].texts[0], "阿狸");
}

}  // namespace
}  // namespace orvane
