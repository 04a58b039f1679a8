// The measures of a popup menu: its items' height, its width and height from the texts and the
// theme's shadow margins, and where it opens (at the cursor, turned back into the work area, or
// beside the item of the menu that opens it).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/gfx/Geometry.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MenuItemRecord.h"
#include "ui/core/UiWindowRecord.h"

namespace orvane {

// The menu part of the theme: the shadow margins (right and bottom negative) and the text's left
// edge ("left_text").
struct MenuThemeValues {
    Edges margin;
    std::int32_t leftText = 0;
};

struct MenuSize {
    std::int32_t itemHeight = 0;
    // The window is `height` + 2 pixels high.
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool hasSubMenus = false;
};

// The width of an entry's text as drawn (no wrap, "&" marks shown, not measured).
using MenuTextMeasure = std::function<float(const std::u16string& text)>;

// A separator is 3 pixels high, a hidden entry takes no room; the text is measured only without
// a fixed width.
MenuSize MeasureMenu(const std::vector<MenuItemRecord>& items, std::int32_t fixedWidth,
                     const MenuThemeValues& theme, float fontHeight, const MenuTextMeasure& measure);

// A root menu at (x, y); both 0: at the cursor, moved left or up by its size where it would leave
// the work area. A given position is used as it is.
gfx::Point RootMenuPosition(std::int32_t x, std::int32_t y, gfx::Point cursor, const WorkArea& work,
                            std::int32_t width, std::int32_t height);

// A sub-menu beside the menu window `owner` (screen rectangle as left, top, right, bottom), level
// with its item `item` (the item's top and bottom in the menu), to the right or else to the left.
gfx::Point SubMenuPosition(const Edges& owner, std::int32_t itemTop, std::int32_t itemBottom,
                           const Edges& margin, const WorkArea& work, std::int32_t width,
                           std::int32_t height);

}  // namespace orvane
