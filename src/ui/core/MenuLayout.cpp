/*
 * Sizes a popup menu from its visible entries and the theme margins, and places root menus at the
 * cursor and sub-menus beside their owner menu, flipping each to the other side when it would
 * leave the work area.
 */
#include "ui/core/MenuLayout.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace orvane {

namespace {

constexpr std::int32_t kSeparatorHeight = 3;
constexpr float kItemPadding = 11;
constexpr double kSlack = 1e-7;

}  // namespace

MenuSize MeasureMenu(const std::vector<MenuItemRecord>& items, std::int32_t fixedWidth,
                     const MenuThemeValues& theme, float fontHeight, const MenuTextMeasure& measure) {
    MenuSize size;
    // Truncated, so a 12.5-pixel font gives items 23 pixels high.
    size.itemHeight = static_cast<std::int32_t>(std::trunc(fontHeight + kItemPadding));
    float textWidth = 0;
    std::int64_t sum = 0;
    for (const MenuItemRecord& item : items) {
        if (item.flags == kMenuItemHidden) continue;
        if (item.LiveSubMenu()) size.hasSubMenus = true;
        if (item.IsSeparator()) {
            sum += kSeparatorHeight;
            continue;
        }
        sum += size.itemHeight;
        // Only the widest non-separator text counts, each width truncated first.
        if (fixedWidth == 0 && measure) textWidth = std::max(textWidth, std::trunc(measure(item.text)));
    }
    const Edges& m = theme.margin;
    // The right margin is negative, so subtracting it adds it; e.g. text 80, leftText 24 and
    // margins 4 and -4 give base 136, hence width 141 with sub-menus and 131 without.
    const double base = textWidth + 2.0 * theme.leftText + m.left - m.right;
    size.width = size.hasSubMenus ? static_cast<std::int32_t>(std::trunc(base)) + 5
                                  : static_cast<std::int32_t>(std::trunc(base - 5));
    if (fixedWidth != 0) size.width = fixedWidth;
    // Summed in 64 bits and clamped, so a very long list cannot overflow the int32 height.
    size.height =
        static_cast<std::int32_t>(std::clamp<std::int64_t>(sum + m.top - m.bottom, INT32_MIN, INT32_MAX));
    return size;
}

gfx::Point RootMenuPosition(std::int32_t x, std::int32_t y, gfx::Point cursor, const WorkArea& work,
                            std::int32_t width, std::int32_t height) {
    if (x != 0 || y != 0) return {x, y};
    x = cursor.x;
    y = cursor.y;
    // A strict comparison, so a menu ending exactly at the edge stays; cursor 1900 with width 200
    // in a 1920-wide area moves it to 1700.
    if (double(x) + width > double(work.left) + work.width + kSlack) x -= width;
    if (double(y) + height > double(work.top) + work.height + kSlack) y -= height;
    return {x, y};
}

gfx::Point SubMenuPosition(const Edges& owner, std::int32_t itemTop, std::int32_t itemBottom,
                           const Edges& margin, const WorkArea& work, std::int32_t width,
                           std::int32_t height) {
    std::int32_t x = owner.right + margin.right + 1;
    std::int32_t y = owner.top + itemTop - 1;
    if (double(x) + width - margin.left + margin.right > double(work.left) + work.width + kSlack)
        x = owner.left - width - margin.right - 1;
    if (double(y) + height > double(work.top) + work.height + kSlack)
        y = owner.top + itemBottom - height + margin.top - margin.bottom - 1;
    return {x, y};
}

}  // namespace orvane
