// The combo box on the display-less window system with the runtime's default theme: its items
// and current index, where its drop-down goes and how tall it is, what each way of closing the
// drop-down raises, and a combo that goes away while its drop-down is open.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ComboTestSupport.h"
#include "platform/winsys/Constants.h"
#include "platform/winsys/Input.h"
#include "runtime/RuntimeTestSupport.h"
#include "ui/controls/Edit.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/ControlMessage.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/SkinSource.h"

namespace orvane {
namespace {

using namespace winsys;
using testing::Later;
using testing::NotificationLog;
using testing::PopupGuard;
using testing::PopupList;

// A 400 x 300 toolkit window at (100, 100) in the default theme.
struct ThemedWindow {
    // Declared first so it is initialised first: the runtime starts before the next member's
    // initialiser creates hwnd.
    bool started = (testing::StartRuntime(), true);
    WindowId hwnd = CreateDirectUiWindow({.x = 100, .y = 100, .width = 400, .height = 300});
    UiWindow window;
    ThemedWindow() {
        window.Attach(hwnd, {.captionFlags = 0u});
        window.Show();
    }
    ~ThemedWindow() {
        // Some tests have already destroyed the window, as the going-away cases do, so it is
        // destroyed only if it still exists.
        if (IsWindow(hwnd)) DestroyWindow(hwnd);
    }
    // A left click at a window point.
    void Click(gfx::Point at) {
        // The move comes first so the window knows what lies under the pointer before the press.
        SendMessage(hwnd, WM_MOUSEMOVE, 0, PackWords(at.x, at.y));
        SendMessage(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PackWords(at.x, at.y));
        // The press can leave the window gone, and then the release is skipped.
        if (IsWindow(hwnd)) SendMessage(hwnd, WM_LBUTTONUP, 0, PackWords(at.x, at.y));
    }
};

// The default theme's "margin" of the combo box: left, top, right, bottom.
constexpr Edges kThemeMargin{1, 1, -3, -2};

ComboBoxOptions FiveItems() {
    // Five items with data 10 to 50, one value per item, and an empty text, so nothing shows until
    // a current index is set.
    return {.text = "", .items = {"one", "two", "three", "four", "five"}, .itemData = {10, 20, 30, 40, 50}};
}

// ---- Items and the current index ----

struct LogicCase {
    const char* name;
    // The current index given at creation, 1-based like every item index here.
    std::int32_t current;
    std::function<std::int32_t(ComboBox&)> act;  // answers the operation's result
    std::int32_t result;
    std::vector<std::string> items;
    // The current index and text expected after act; the expected items are in the items field.
    std::int32_t currentAfter;
    std::string textAfter;
};

std::vector<std::string> ItemsOf(ComboBox& combo) {
    std::vector<std::string> items;
    // Item indexes run from 1 to ItemCount.
    for (std::int32_t i = 1; i <= combo.ItemCount(); ++i) items.push_back(combo.ItemTextA(i));
    return items;
}

TEST(ComboLogic, ItemsCurrentIndexAndTextFollowEachOperation) {
    const std::vector<std::string> all{"one", "two", "three", "four", "five"};
    // Valid insert positions are 1 to count + 1. Deleting the current item 3 moves the index to 2
    // and shows "two". Deleting item 1 (index goes to 0) or the last item (index stays at 5, past
    // the four left) keeps the old text.
    const LogicCase cases[] = {
        {"an invalid current index changes nothing", 2, [](ComboBox& c) { return c.CurrentIndex(9); }, 2, all,
         2, "two"},
        {"a valid current index shows its item", 2, [](ComboBox& c) { return c.CurrentIndex(4); }, 4, all, 4,
         "four"},
        {"inserting at count + 1 appends",
         2,
         [](ComboBox& c) { return c.InsertItemA(6, "six"), c.ItemCount(); },
         6,
         {"one", "two", "three", "four", "five", "six"},
         2,
         "two"},
        {"inserting at 0 changes nothing", 2,
         [](ComboBox& c) { return c.InsertItemA(0, "x"), c.ItemCount(); }, 5, all, 2, "two"},
        {"inserting at count + 2 changes nothing", 2,
         [](ComboBox& c) { return c.InsertItemA(7, "x"), c.ItemCount(); }, 5, all, 2, "two"},
        {"inserting before the current item does not move it",
         3,
         [](ComboBox& c) { return c.InsertItemA(1, "zero"), c.ItemCount(); },
         6,
         {"zero", "one", "two", "three", "four", "five"},
         3,
         "three"},
        {"deleting current item 1 leaves 0 and the text",
         1,
         [](ComboBox& c) { return c.DeleteItem(1); },
         1,
         {"two", "three", "four", "five"},
         0,
         "one"},
        {"deleting current item 3 of 5 shows item 2",
         3,
         [](ComboBox& c) { return c.DeleteItem(3); },
         1,
         {"one", "two", "four", "five"},
         2,
         "two"},
        {"deleting the current last item keeps index and text",
         5,
         [](ComboBox& c) { return c.DeleteItem(5); },
         1,
         {"one", "two", "three", "four"},
         5,
         "five"},
        {"deleting an invalid index refuses", 2, [](ComboBox& c) { return c.DeleteItem(6); }, 0, all, 2,
         "two"},
        {"renaming the current item shows the new text",
         2,
         [](ComboBox& c) { return c.SetItemTextA(2, "TWO"); },
         1,
         {"one", "TWO", "three", "four", "five"},
         2,
         "TWO"},
        {"renaming an invalid index refuses", 2, [](ComboBox& c) { return c.SetItemTextA(0, "x"); }, 0, all,
         2, "two"},
        {"clearing keeps the current index",
         2,
         [](ComboBox& c) { return c.Clear(), c.ItemCount(); },
         0,
         {},
         2,
         ""},
    };
    for (const LogicCase& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case gets a fresh window and combo, so no case sees another case's items or current
        // index.
        ThemedWindow host;
        ComboBox combo;
        ComboBoxOptions options = FiveItems();
        options.currentIndex = test.current;
        ASSERT_TRUE(combo.Create(host.hwnd, 10, 10, 200, 40, options));
        // The log starts watching only after Create, so creation's notifications are not counted;
        // none of the operations may raise one.
        NotificationLog log;
        log.Watch(combo);
        EXPECT_EQ(test.act(combo), test.result);
        EXPECT_EQ(ItemsOf(combo), test.items);
        EXPECT_EQ(combo.CurrentIndex(), test.currentAfter);
        EXPECT_EQ(combo.TextA(), test.textAfter);
        EXPECT_TRUE(log.codes.empty());
    }
}

TEST(ComboLogic, ItemDataTravelsWithItsItemAndInvalidIndexesAnswerNothing) {
    ThemedWindow host;
    ComboBox combo;
    combo.Create(host.hwnd, 10, 10, 200, 40, FiveItems());
    // Inserting at 2 with data 15 moves "two" and its 20 to index 3.
    combo.InsertItemA(2, "one and a half", 15);
    // Added without data, the item at 7 holds 0 until it is set.
    combo.AddItemA("six");
    EXPECT_EQ(combo.ItemData(2), 15);
    EXPECT_EQ(combo.ItemData(3), 20);
    EXPECT_EQ(combo.ItemData(7), 0);
    EXPECT_TRUE(combo.SetItemData(7, 70));
    EXPECT_EQ(combo.ItemData(7), 70);
    // 8 is one past the seven items, so it is refused, as reading index 0 answers nothing.
    EXPECT_FALSE(combo.SetItemData(8, 1));
    EXPECT_EQ(combo.ItemData(0), 0);
    EXPECT_EQ(combo.ItemTextA(8), "");
    // No data given: every item's is 0; a text given at creation is shown until an item is chosen.
    ComboBox plain;
    plain.Create(host.hwnd, 10, 60, 200, 40, {.text = "点我选择", .items = {"a", "b"}});
    EXPECT_EQ(plain.ItemData(1), 0);
    EXPECT_EQ(plain.ItemData(2), 0);
    EXPECT_EQ(plain.TextA(), "点我选择");
    EXPECT_EQ(plain.Text(), u"点我选择");
    EXPECT_EQ(plain.TextColor(), 0xF0000000u);
    // A current index given at creation shows its item; a combo made hidden stays hidden.
    ComboBox shown;
    // currentIndex 2 shows "b" at once, with no text given.
    shown.Create(host.hwnd, 10, 110, 200, 40, {.currentIndex = 2, .items = {"a", "b"}, .visible = false});
    EXPECT_EQ(shown.TextA(), "b");
    EXPECT_FALSE(shown.Visible());
}

// ---- The drop-down's size and place ----

TEST(ComboGeometry, DropDownHeightAndPlace) {
    // This margin is used only for these height cases; the theme's own margin is kThemeMargin.
    const Edges margin{4, 4, -4, -9};
    struct HeightCase {
        std::int32_t items;
        float fontHeight;
        std::int32_t height;
    };
    // 3 rows of 16 give 77 and 1 row gives 37, so each row adds 20 here. 5 rows at 16.7 give 120
    // once truncated. 6 rows would pass 130 and are held there, as is a combo with no items.
    for (const HeightCase& c : {HeightCase{10, 16, 130}, HeightCase{3, 16, 77}, HeightCase{1, 16, 37},
                                HeightCase{0, 16, 130}, HeightCase{5, 16.7f, 120}, HeightCase{6, 16, 130}}) {
        SCOPED_TRACE(c.items);
        EXPECT_EQ(DropDownHeight(c.items, c.fontHeight, margin), c.height);
    }
    struct PlaceCase {
        gfx::Rect control;
        std::int32_t height;
        std::int32_t workHeight;
        gfx::Rect rect;
        bool above;
    };
    // A drop-down below starts at the control's bottom, 200 + 40 = 240. Placed above, its y is 868
    // - 77 = 791.
    const PlaceCase places[] = {
        {{100, 200, 200, 40}, 77, 984, {100, 240, 200, 77}, false},
        // The bottom edge exactly on the work area's end still fits.
        {{100, 867, 200, 40}, 77, 984, {100, 907, 200, 77}, false},
        // One pixel further and the drop-down goes above: its bottom edge is the control's top.
        {{100, 868, 200, 40}, 77, 984, {100, 791, 200, 77}, true},
    };
    for (const PlaceCase& c : places) {
        // Only the vertical place depends on workHeight; here x and width are always the
        // control's.
        const DropDownPlacement placed = PlaceDropDown(c.control, c.height, c.workHeight);
        EXPECT_EQ(placed.rect, c.rect);
        EXPECT_EQ(placed.above, c.above);
    }
}

// The default theme's margins, and the text area they leave: a line of the default font fits a
// combo as low as an edit field (25), inside the face's body, whose border is the third row from
// the bottom (the shadow takes the last two).
TEST(ComboGeometry, TheDefaultThemeLeavesALineOfTextFromAComboAsLowAsAnEdit) {
    testing::StartRuntime();
    ThemedWindow host;
    const SkinSource* skin = SkinFor(host.window.Theme());
    ASSERT_TRUE(skin);
    // The theme's margin rect holds the four edges in left, top, right, bottom order, the same
    // values as kThemeMargin.
    EXPECT_EQ(skin->Rect("ComboBox", "margin"),
              (gfx::Rect{kThemeMargin.left, kThemeMargin.top, kThemeMargin.right, kThemeMargin.bottom}));
    // The default font's height, truncated, is the line the text rect must hold.
    const float lineHeight = std::trunc(GetFontHeight(FontOrDefault({})));
    for (const int height : {25, 40}) {
        SCOPED_TRACE(height);
        ComboBox combo;
        combo.Create(host.hwnd, 10, 10, 200, height);
        EXPECT_GT(combo.ButtonWidth(), 0);
        const gfx::RectF text = combo.TextRect();
        // For height 25 this is {2, 2, 195 - ButtonWidth, 19}. 19 must reach the line height, and
        // its bottom at 21 stays above the border row at 22.
        EXPECT_EQ(text, (gfx::RectF{2, 2, 200 - 3 - float(combo.ButtonWidth()) - 2, float(height) - 4 - 2}));
        EXPECT_GE(text.height, lineHeight);
        EXPECT_LE(text.y + text.height, float(height - 3));
    }
    // The arrows are drawn with the face's grid, which reads beyond them: what it reads there is clear.
    for (const char* arrow : {"spin_down", "spin_up"}) {
        SCOPED_TRACE(arrow);
        // A fresh 40 x 40 surface. The part is drawn at (5, 5) at its own skin size, leaving a
        // margin on every side to catch ink outside it.
        gfx::Surface canvas = *gfx::Surface::Create(40, 40);
        const gfx::Rect size = skin->Rect("ComboBox", arrow).value_or(gfx::Rect{});
        ASSERT_FALSE(size.IsEmpty());
        DrawSkinPart(skin, "ComboBox", canvas, {5, 5, float(size.width), float(size.height)}, arrow);
        int inside = 0, outside = 0;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 40; ++x) {
                const bool inked = gfx::AlphaOf(canvas.Pixel(x, y)) > 0;
                (gfx::Rect{5, 5, size.width, size.height}.Contains(x, y) ? inside : outside) += inked;
            }
        EXPECT_GT(inside, 0);
        // Any inked pixel outside the part's own rectangle would come from what the grid reads
        // beyond it.
        EXPECT_EQ(outside, 0);
    }
}

// ---- Opening and closing ----

// Opens the combo with a click and runs `inside` (the popup window) in its loop.
std::vector<std::intptr_t> OpenAndRun(ThemedWindow& host, ComboBox& combo,
                                      std::function<void(WindowId)> inside) {
    NotificationLog log;
    log.Watch(combo);
    // The drop-down handler only posts `inside`, which then runs from the loop the click starts,
    // with the popup already made.
    Later later;
    PopupGuard guard(&combo);
    combo.OnDropDown([&](std::intptr_t) {
        // The handler records the drop-down code itself and checks the combo already counts as
        // dropped down when the notification is raised.
        log.codes.push_back(UIN_COMBO_DROPDOWN);
        EXPECT_TRUE(combo.DroppedDown());
        later.Post([&] { inside(combo.PopupWindow()); });
        return 0;
    });
    const gfx::RectF r = combo.Rect();
    // The click returns only once the drop-down's loop has ended, so the codes returned cover the
    // whole open and close.
    host.Click({int(r.x + r.width / 2), int(r.y + r.height / 2)});
    return log.codes;
}

// The centre of a row of the popup's list, in popup coordinates.
gfx::Point RowCentre(WindowId popup, std::int32_t row) {
    ListBox* list = PopupList(popup);
    const gfx::RectF rows = list->RowsRect();
    // x is 20 px into the rows. y is the middle of the given 1-based row, offset by the list's
    // place in the popup and the rows' place in the list.
    return {int(list->Rect().x + rows.x + 20),
            int(list->Rect().y + rows.y + (row - 1) * list->RowHeight() + list->RowHeight() / 2)};
}

void ClickPopup(WindowId popup, gfx::Point at) {
    SendMessage(popup, WM_MOUSEMOVE, 0, PackWords(at.x, at.y));
    SendMessage(popup, WM_LBUTTONDOWN, MK_LBUTTON, PackWords(at.x, at.y));
    SendMessage(popup, WM_LBUTTONUP, 0, PackWords(at.x, at.y));
}

TEST(ComboDropDown, OpensUnderTheControlWithOneRowPerItemAndTheCurrentRowSelected) {
    ThemedWindow host;
    ComboBox combo;
    ComboBoxOptions options = FiveItems();
    options.currentIndex = 3;
    combo.Create(host.hwnd, 20, 30, 200, 40, options);
    Rect shown;
    std::vector<std::string> rows;
    std::int32_t current = 0;
    bool topmost = false;
    bool scrollBarShown = true;
    float rowsBottom = 0, listBottom = 0;
    const auto codes = OpenAndRun(host, combo, [&](WindowId popup) {
        shown = GetWindowRect(popup);
        // The popup must be topmost and owned by the host window.
        topmost = (GetWindowExStyle(popup) & WS_EX_TOPMOST) != 0 && GetOwner(popup) == host.hwnd;
        ListBox* list = PopupList(popup);
        ASSERT_TRUE(list);
        for (std::int32_t row = 1; row <= list->RowCount(); ++row) rows.push_back(list->CellTextA(row));
        current = list->CurrentRow();
        // Five items fit the height the drop-down takes for them: no scroll bar, no row cut.
        scrollBarShown = list->VScrollBar().Visible();
        // The rows' bottom is worked out from the row count and row height, then compared with the
        // bottom of the rows area.
        rowsBottom = list->RowsRect().y + float(list->RowCount() * list->RowHeight());
        listBottom = list->RowsRect().y + list->RowsRect().height;
        // Posted, not sent, so the popup's loop handles the close after this function returns.
        PostMessage(popup, WM_CLOSE, 0, 0);
    });
    const std::int32_t height = DropDownHeight(5, GetFontHeight(FontOrDefault({})), kThemeMargin);
    // The window at (100, 100) plus the combo at (20, 30) with height 40 puts the popup at x 120
    // and y 170, under the control and as wide as it (200).
    EXPECT_EQ(shown, (Rect{120, 170, 320, 170 + height}));
    EXPECT_TRUE(topmost);
    EXPECT_EQ(rows, (std::vector<std::string>{"one", "two", "three", "four", "five"}));
    EXPECT_EQ(current, 3);
    EXPECT_FALSE(scrollBarShown);
    EXPECT_LE(rowsBottom, listBottom);
    // Closing without a choice raises the close-up alone.
    EXPECT_EQ(codes, (std::vector<std::intptr_t>{UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP}));
    EXPECT_FALSE(combo.DroppedDown());
    EXPECT_FALSE(IsWindow(combo.PopupWindow()));
}

TEST(ComboDropDown, EachWayOfClosingRaisesWhatItShould) {
    struct CloseCase {
        const char* name;
        std::int32_t current;
        std::function<void(WindowId popup, ThemedWindow& host)> close;
        std::vector<std::intptr_t> codes;
        std::int32_t currentAfter;
        std::string textAfter;
    };
    // The close-up comes before the selection change, and the value after UIN_COMBO_SELCHANGE
    // matches the chosen row in each case.
    const CloseCase cases[] = {
        {"a click on a row chooses it",
         1,
         [](WindowId p, ThemedWindow&) { ClickPopup(p, RowCentre(p, 4)); },
         {UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP, UIN_COMBO_SELCHANGE, 4},
         4,
         "four"},
        {"choosing the current row still raises the choice",
         2,
         [](WindowId p, ThemedWindow&) { ClickPopup(p, RowCentre(p, 2)); },
         {UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP, UIN_COMBO_SELCHANGE, 2},
         2,
         "two"},
        {"Esc chooses nothing",
         2,
         [](WindowId p, ThemedWindow&) { PostMessage(p, WM_KEYDOWN, VK_ESCAPE, 0); },
         {UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP},
         2,
         "two"},
        {"another window taking the activation chooses nothing",
         2,
         [](WindowId p, ThemedWindow& host) {
             // While open, the popup holds the activation; handing it to the host closes the
             // popup.
             EXPECT_EQ(GetActiveWindow(), p);
             SetActiveWindow(host.hwnd);
         },
         {UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP},
         2,
         "two"},
    };
    for (const CloseCase& test : cases) {
        SCOPED_TRACE(test.name);
        ThemedWindow host;
        ComboBox combo;
        ComboBoxOptions options = FiveItems();
        options.currentIndex = test.current;
        combo.Create(host.hwnd, 20, 30, 200, 40, options);
        const auto codes = OpenAndRun(host, combo, [&](WindowId popup) { test.close(popup, host); });
        EXPECT_EQ(codes, test.codes);
        EXPECT_EQ(combo.CurrentIndex(), test.currentAfter);
        EXPECT_EQ(combo.TextA(), test.textAfter);
        // Each way of closing also destroys the popup window.
        EXPECT_FALSE(IsWindow(combo.PopupWindow()));
    }
}

// The list reports a row under the pointer even where it has none; that chooses nothing.
TEST(ComboDropDown, AComboWithoutItemsOpensAtFullHeightAndAClickInItChoosesNothing) {
    ThemedWindow host;
    ComboBox combo;
    combo.Create(host.hwnd, 20, 30, 200, 40, {.text = "皮肤站"});
    Rect shown;
    const auto codes = OpenAndRun(host, combo, [&](WindowId popup) {
        shown = GetWindowRect(popup);
        ClickPopup(popup, {50, 20});
    });
    // With no items, the popup takes kComboDropDownMaxHeight rather than a height for zero rows.
    EXPECT_EQ(shown.Height(), kComboDropDownMaxHeight);
    EXPECT_EQ(codes, (std::vector<std::intptr_t>{UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP}));
    EXPECT_EQ(combo.TextA(), "皮肤站");
}

TEST(ComboDropDown, NearTheBottomOfTheWorkAreaItOpensAbove) {
    testing::StartRuntime();
    const Rect work = winsys::GetWorkArea();
    ThemedWindow host;
    // The host's top is 100 px above the work area's bottom. The combo ends 80 px down, leaving 20
    // px under it, too little for five rows.
    MoveWindow(host.hwnd, 100, work.bottom - 100, 400, 100, true);
    ComboBox combo;
    combo.Create(host.hwnd, 20, 40, 200, 40, FiveItems());
    Rect shown;
    OpenAndRun(host, combo, [&](WindowId popup) {
        shown = GetWindowRect(popup);
        PostMessage(popup, WM_CLOSE, 0, 0);
    });
    // Above the control, the popup's bottom is the combo's screen top: the window's top at
    // work.bottom - 100 plus the combo's y of 40.
    EXPECT_EQ(shown.bottom, work.bottom - 100 + 40);
    // Window x 100 plus combo x 20.
    EXPECT_EQ(shown.left, 120);
}

// ---- The editable mode ----

TEST(ComboEditable, AChoiceFillsTheFieldFullySelectedAndTypingChangesOnlyTheField) {
    ThemedWindow host;
    ComboBox combo;
    ComboBoxOptions options = FiveItems();
    options.text = "typed before";
    options.editable = true;
    combo.Create(host.hwnd, 20, 30, 200, 40, options);
    auto* field = dynamic_cast<Edit*>(UiControl::FromHandle(combo.EditHandle()));
    ASSERT_TRUE(field);
    EXPECT_EQ(field->TextA(), "typed before");
    const gfx::RectF area = combo.TextRect();
    // The edit field covers the text rect, each value truncated to whole pixels.
    EXPECT_EQ(field->Rect(), (gfx::RectF{std::trunc(area.x), std::trunc(area.y), std::trunc(area.width),
                                         std::trunc(area.height)}));

    // A click on the drop button, right of the field, opens the drop-down.
    NotificationLog log;
    log.Watch(combo);
    Later later;
    PopupGuard guard(&combo);
    combo.OnDropDown([&](std::intptr_t) {
        log.codes.push_back(UIN_COMBO_DROPDOWN);
        later.Post([&] { ClickPopup(combo.PopupWindow(), RowCentre(combo.PopupWindow(), 3)); });
        return 0;
    });
    // x is 4 px left of the drop button's centre, so it lands on the button and not on the field;
    // y is 10 px into the combo.
    host.Click({20 + 200 - combo.ButtonWidth() / 2 - 4, 30 + 10});
    EXPECT_EQ(log.codes,
              (std::vector<std::intptr_t>{UIN_COMBO_DROPDOWN, UIN_COMBO_CLOSEUP, UIN_COMBO_SELCHANGE, 3}));
    EXPECT_EQ(field->TextA(), "three");
    // The whole chosen text is selected in the field.
    EXPECT_EQ(field->SelectedTextA(), "three");
    EXPECT_EQ(combo.TextA(), "three");

    // Typing reaches the field alone; the items stay.
    field->SetFocus();
    // Selecting 0 to -1 covers the whole text, so the typed characters replace it rather than
    // append to it.
    field->SetSelection(0, -1);
    // WM_CHAR goes straight to the field's handle, one message per character.
    for (char c : std::string("hello")) SendToControl(field->GetHandle(), WM_CHAR, std::uintptr_t(c), 0);
    EXPECT_EQ(combo.TextA(), "hello");
    EXPECT_EQ(combo.ItemTextA(3), "three");

    // Switched off, the field hides and the combo shows its own text; back on, the field returns.
    combo.Editable(false);
    EXPECT_FALSE(field->Visible());
    EXPECT_FALSE(combo.EditHandle());
    // With the field hidden, the combo shows its own text, still the chosen item and not the typed
    // one.
    EXPECT_EQ(combo.TextA(), "three");
    combo.Editable(true);
    EXPECT_TRUE(field->Visible());
    // Back on, the field's typed text is the combo's text again.
    EXPECT_EQ(combo.TextA(), "hello");
}

// ---- Going away while dropped down ----

TEST(ComboDropDown, AComboGoingAwayWhileDroppedDownEndsTheLoopAndIsNotTouchedAgain) {
    struct GoneCase {
        const char* name;
        std::function<void(ThemedWindow& host, std::unique_ptr<ComboBox>& combo)> remove;
    };
    const GoneCase cases[] = {
        {"its window closes", [](ThemedWindow& host, auto&) { DestroyWindow(host.hwnd); }},
        {"it is destroyed", [](ThemedWindow&, auto& combo) { combo->Destroy(); }},
        {"its object is deleted", [](ThemedWindow&, auto& combo) { combo.reset(); }},
        {"its window closes and its object is deleted",
         [](ThemedWindow& host, auto& combo) {
             DestroyWindow(host.hwnd);
             combo.reset();
         }},
    };
    for (const GoneCase& test : cases) {
        SCOPED_TRACE(test.name);
        ThemedWindow host;
        auto combo = std::make_unique<ComboBox>();
        combo->Create(host.hwnd, 20, 30, 200, 40, FiveItems());
        std::vector<std::intptr_t> codes;
        // These handlers only record, and the case passes only if none of them runs after the
        // combo goes.
        combo->OnCloseUp([&](std::intptr_t) { return codes.push_back(UIN_COMBO_CLOSEUP), 0; });
        combo->OnSelectionChanged([&](std::intptr_t, std::intptr_t) { return codes.push_back(1), 0; });
        Later later;
        WindowId popup;
        combo->OnDropDown([&](std::intptr_t) {
            later.Post([&] {
                popup = combo->PopupWindow();
                ASSERT_TRUE(IsWindow(popup));
                // remove runs inside the popup's loop. One case deletes the very object this
                // lambda reaches through combo.
                test.remove(host, combo);
                // The popup went with the combo, at once.
                EXPECT_FALSE(IsWindow(popup));
            });
            return 0;
        });
        // Only the press is sent. (100, 50) lies inside the combo (20 to 220, 30 to 70), and the
        // send returns once the drop-down's loop has ended.
        SendMessage(host.hwnd, WM_LBUTTONDOWN, MK_LBUTTON, PackWords(100, 50));
        // A non-null popup shows the handler ran and saw a popup.
        EXPECT_TRUE(popup);
        // After the send returns, the popup is still gone.
        EXPECT_FALSE(IsWindow(popup));
        EXPECT_TRUE(codes.empty());
    }
}

}  // namespace
}  // namespace orvane
