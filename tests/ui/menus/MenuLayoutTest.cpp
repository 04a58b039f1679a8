/*
 * Tests the menu's layout arithmetic and its item editing. MeasureMenu is given a fake text
 * measure, so widths follow from character counts. RootMenuPosition and SubMenuPosition are
 * checked against a 1000 by 700 work area with traced coordinates. The UiMenu tests cover
 * one-based item access, what invalid positions do, copying, and the fixed contents of the edit
 * context menu.
 */
#include <gtest/gtest.h>

#include "ui/core/MenuLayout.h"
#include "ui/core/UiMenu.h"

namespace orvane {
namespace {

// The default theme's menu shadow.
const MenuThemeValues kTheme{{5, 4, -9, -9}, 30};

MenuItemRecord Entry(std::u16string text, std::uint32_t flags = 0, std::int32_t type = kMenuItemPlain) {
    MenuItemRecord item;
    item.text = std::move(text);
    item.flags = flags;
    item.type = type;
    return item;
}

// Texts measure 10 pixels per character (and a fraction that is cut off).
float Measure(const std::u16string& text) {
    // The 0.75 puts each width a fraction past a whole number, so the cases show the fraction is
    // cut off: "abcdefg" measures 70.75, and its menu is 70 + 69 = 139 wide.
    return 10.0f * static_cast<float>(text.size()) + 0.75f;
}

TEST(MenuSize, FollowsTheTextsAndTheShadowMargins) {
    // sub is held for the whole test; the orphan at the end shows that an entry whose sub-menu no
    // longer exists is measured as plain.
    const auto sub = std::make_shared<UiMenu>();
    MenuItemRecord opener = Entry(u"more");
    opener.subMenu = sub;
    struct Case {
        const char* what;
        std::vector<MenuItemRecord> items;
        std::int32_t fixedWidth;
        std::int32_t width;
        std::int32_t height;
    };
    const std::vector<Case> cases = {
        {"plain: T + 69", {Entry(u"abc"), Entry(u"abcdefg")}, 0, 70 + 69, 2 * 26 + 13},
        {"with a sub-menu: T + 79", {Entry(u"abc"), opener}, 0, 40 + 79, 2 * 26 + 13},
        {"a separator is 3 high",
         {Entry(u"ab"), Entry(u"", 0, kMenuItemSeparator), Entry(u"cd")},
         0,
         20 + 69,
         2 * 26 + 3 + 13},
        {"a hidden entry takes no room and is not measured",
         {Entry(u"ab"), Entry(u"a very long hidden text", kMenuItemHidden)},
         0,
         20 + 69,
         26 + 13},
        {"a fixed width, even a small one, is exact", {Entry(u"abcdefghij")}, 30, 30, 26 + 13},
    };
    for (const Case& c : cases) {
        // With text size 15.4, every entry is 26 high. The height is 26 per shown entry, plus 3
        // per separator, plus 13, so two entries give 65 and the separator case 68.
        const MenuSize size = MeasureMenu(c.items, c.fixedWidth, kTheme, 15.4f, &Measure);
        EXPECT_EQ(size.itemHeight, 26) << c.what;
        EXPECT_EQ(size.width, c.width) << c.what;
        EXPECT_EQ(size.height, c.height) << c.what;
    }
    // A sub-menu that is gone makes a plain entry.
    MenuItemRecord orphan = Entry(u"abc");
    orphan.subMenu = std::make_shared<UiMenu>();
    // Without a live sub-menu, the widest text (30.75 cut to 30) gets the plain 69, not 79.
    EXPECT_EQ(MeasureMenu({orphan}, 0, kTheme, 15, &Measure).width, 30 + 69);
}

TEST(MenuPosition, RootMenusTurnBackIntoTheWorkAreaOnlyAtTheCursor) {
    const WorkArea work{0, 0, 1000, 700};
    struct Case {
        const char* what;
        gfx::Point given;
        gfx::Point cursor;
        gfx::Point expected;
    };
    const std::vector<Case> cases = {
        {"room on both sides", {0, 0}, {100, 100}, {100, 100}},
        {"near the right edge: left of the cursor", {0, 0}, {950, 100}, {850, 100}},
        {"near the bottom edge: above the cursor", {0, 0}, {100, 650}, {100, 450}},
        {"exactly fitting stays", {0, 0}, {900, 500}, {900, 500}},
        {"a given position is never moved", {990, 690}, {5, 5}, {990, 690}},
    };
    // The menu is 100 wide and 200 high, and a zero given position means the cursor is used. Past
    // the right edge it moves left by its width (950 to 850); past the bottom it moves up by its
    // height (650 to 450). 900 + 100 ends exactly on 1000 and stays.
    for (const Case& c : cases)
        EXPECT_EQ(RootMenuPosition(c.given.x, c.given.y, c.cursor, work, 100, 200), c.expected) << c.what;
}

TEST(MenuPosition, SubMenusOpenRightOrLeftAndLevelWithTheirItem) {
    const WorkArea work{0, 0, 1000, 700};
    const Edges margin{5, 4, -9, -9};
    struct Case {
        const char* what;
        Edges owner;
        gfx::Point expected;
    };
    const std::vector<Case> cases = {
        {"to the right", {100, 100, 250, 300}, {250 - 9 + 1, 100 + 27 - 1}},
        {"to the left near the right edge", {800, 100, 950, 300}, {800 - 120 + 9 - 1, 100 + 27 - 1}},
        {"upwards near the bottom edge", {100, 600, 250, 800}, {242, 600 + 53 - 200 + 4 + 9 - 1}},
    };
    // To the right: owner right 250, plus the margin's -9, plus 1 gives x 242, and y is 100 + 27 -
    // 1 = 126. At 942 the 120-wide menu would pass 1000, so it opens left at 800 - 120 + 9 - 1 =
    // 688. From top 600, y 626 + 200 passes 700, so it rises to 600 + 53 - 200 + 4 + 9 - 1 = 465.
    for (const Case& c : cases)
        EXPECT_EQ(SubMenuPosition(c.owner, 27, 53, margin, work, 120, 200), c.expected) << c.what;
}

TEST(MenuItems, AreEditedByPositionFromOne) {
    UiMenu menu;
    menu.AddItem("一(&A)");
    menu.AddItem("two", {}, kMenuItemDisabled);
    menu.AddItem("three");
    EXPECT_EQ(menu.ItemText(1), "一(&A)");
    EXPECT_EQ(menu.ItemText(2), "two");  // asking changes nothing
    EXPECT_EQ(menu.ItemTextW(1), u"一(&A)");
    EXPECT_EQ(menu.ItemText(3, "drei"), "drei");
    EXPECT_EQ(menu.ItemFlags(2), kMenuItemDisabled);
    EXPECT_EQ(menu.Items()[0].textColor, 0xFF000000u);

    for (std::int32_t bad : {0, 4, -1}) {
        EXPECT_FALSE(menu.IsValidIndex(bad));
        // Out-of-range positions give zero flags, an empty text and empty data, and setting
        // through them changes nothing.
        EXPECT_EQ(menu.ItemFlags(bad, 16), 0u);
        EXPECT_EQ(menu.ItemText(bad, "x"), "");
        EXPECT_TRUE(menu.ItemData(bad).empty());
        EXPECT_FALSE(menu.DeleteItem(bad));
    }
    // Deleting position 1 moves "two" up into position 1.
    EXPECT_TRUE(menu.DeleteItem(1));
    EXPECT_EQ(menu.ItemText(1), "two");
    EXPECT_EQ(menu.Items().size(), 2u);

    const std::vector<std::uint8_t> png = {0x89, 'P', 'N', 'G'};
    EXPECT_EQ(menu.ItemData(1, png), png);
    UiMenu copy = menu;
    // The copy's items are its own: a text changed in the copy leaves the original's text as it
    // was.
    copy.ItemText(1, "changed");
    EXPECT_EQ(menu.ItemText(1), "two");
    // Setting 0x80112233 returns 0x00332211: red and blue change places and the alpha is dropped.
    EXPECT_EQ(menu.BackColor(0x80112233), 0x00332211u);
    menu.Clear();
    EXPECT_TRUE(menu.Items().empty());
}

TEST(MenuItems, TheEditContextMenuHasItsFiveEntries) {
    UiMenu menu;
    FillEditContextMenu(menu);
    const auto& items = menu.Items();
    ASSERT_EQ(items.size(), 5u);
    const std::vector<std::u16string> texts = {u"剪切(&T)", u"复制(&C)", u"粘贴(&P)", u"", u"全部选择(&A)"};
    const std::vector<std::int32_t> commands = {88, 67, 86, 0, 65};
    // Only the separator, at zero-based 3, sends no command, and only the entry at zero-based 1
    // carries the checked flag.
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].text, texts[i]);
        EXPECT_EQ(items[i].command, commands[i]);
        EXPECT_EQ(items[i].sendsCommand, i == 3 ? 0 : 1);
        EXPECT_EQ(items[i].type, i == 3 ? kMenuItemSeparator : kMenuItemPlain);
        EXPECT_EQ(items[i].flags, i == 1 ? kMenuItemChecked : 0u);
    }
}

}  // namespace
}  // namespace orvane
