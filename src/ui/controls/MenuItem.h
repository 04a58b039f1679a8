// One entry of a popup menu: a separator line, or a text line with an optional icon or check
// mark and an arrow when it opens a sub-menu. It is the menu window's current entry while the
// pointer is on it; a click opens its sub-menu or closes the menu chain and delivers its command.
#pragma once

#include <cstdint>

#include "ui/controls/StringFormat.h"
#include "ui/core/MenuLoop.h"

namespace orvane {

class MenuItem : public MenuItemBase {
  public:
    ControlHandle Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                         std::int32_t height, const MenuItemRecord& item, bool visible = true);
    // Takes a copy of the entry; no repaint.
    void SetItem(const MenuItemRecord& item) { item_ = item; }
    const MenuItemRecord& ItemRecord() const override { return item_; }
    // State 128: highlighted.
    void Paint(std::uint32_t state);

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;

  private:
    MenuItemRecord item_;
    StringFormat stringFormat_;
};

// Makes popup menus fill their windows with MenuItem controls.
void InstallMenuItems();

}  // namespace orvane
