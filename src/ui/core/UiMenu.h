// A popup menu: entries, separators and sub-menus, shown in a borderless layered popup window of
// its own framed by the theme's menu shadow, one item control per visible entry. Popping a menu
// up runs a nested message loop until its window is gone: a click on an entry, Esc, a press
// outside the chain or another window taking the activation closes the whole chain.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "data/UiObject.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"
#include "platform/winsys/Ids.h"
#include "ui/core/Handles.h"
#include "ui/core/MenuItemRecord.h"
#include "ui/core/UiWindowRecord.h"

namespace orvane {

class UiControl;
class UiWindow;
class MenuItemBase;

// An entry's type, or the menu it opens.
using MenuItemKind = std::variant<std::int32_t, std::shared_ptr<UiMenu>>;
// Called once a menu window is built, before it shows: (menu window, is the root of its chain).
using MenuOpenHandler = std::function<void(winsys::WindowId, bool)>;
// Makes the item control of one entry on a menu window (the controls layer installs it).
using MenuItemFactory = std::function<std::unique_ptr<MenuItemBase>(
    winsys::WindowId menuWindow, const gfx::Rect& rect, const MenuItemRecord& record)>;
void SetMenuItemFactory(MenuItemFactory factory);

class UiMenu : public UiObject {
  public:
    UiMenu() = default;
    // A copy has its own entries (texts and images copied) and the same settings.
    UiMenu(const UiMenu&) = default;
    UiMenu& operator=(const UiMenu&) = default;

    // Builds and shows the menu for a toolkit window (and the control it pops up for), and
    // returns once its window is destroyed. (x, y) on the screen; both 0: at the cursor. A
    // sub-menu (isRoot false) opens beside the active item of `owner`, a menu window.
    void Popup(winsys::WindowId owner, ControlHandle control = {}, std::int32_t x = 0, std::int32_t y = 0,
               bool isRoot = true);
    void PopupFor(winsys::WindowId owner, ControlHandle control, std::int32_t x, std::int32_t y,
                  bool isRoot) {
        Popup(owner, control, x, y, isRoot);
    }

    // Entries are numbered from 1. The text is the program's narrow text.
    void AddItem(std::string_view text, std::span<const std::uint8_t> image = {}, std::uint32_t flags = 0,
                 MenuItemKind kind = kMenuItemPlain, bool sendsCommand = false, std::int32_t command = 0,
                 MenuRoutine routine = {}, std::optional<std::uint32_t> textColor = std::nullopt,
                 std::int32_t iconOffset = 0, std::int32_t textIndent = 0);
    bool DeleteItem(std::int32_t index);
    void Clear();
    // Each answers the entry's value (0 or empty for an invalid index) after setting what is given.
    std::uint32_t ItemFlags(std::int32_t index, std::optional<std::uint32_t> flags = std::nullopt);
    std::string ItemText(std::int32_t index, std::optional<std::string_view> text = std::nullopt);
    std::u16string ItemTextW(std::int32_t index, std::optional<std::u16string_view> text = std::nullopt);
    std::vector<std::uint8_t> ItemData(std::int32_t index,
                                       std::optional<std::span<const std::uint8_t>> bytes = std::nullopt);
    void SetItemHandlers(std::int32_t index, std::optional<MenuItemKind> kind = std::nullopt,
                         std::optional<bool> sendsCommand = std::nullopt,
                         std::optional<std::int32_t> command = std::nullopt, MenuRoutine routine = {});
    bool IsValidIndex(std::int32_t index) const;
    void FixedWidth(std::int32_t width) { fixedWidth_ = width; }
    // Keeps the colour without its alpha, as a COLORREF, and answers it.
    std::uint32_t BackColor(std::uint32_t argb);
    void SetEventHandler(MenuOpenHandler handler) { openHandler_ = std::move(handler); }
    // Empty: PaintFrame.
    void SetBackgroundPainter(BackgroundPainter painter) { backgroundPainter_ = std::move(painter); }

    const std::vector<MenuItemRecord>& Items() const { return items_; }

    // The default background: the theme's menu shadow as a nine-grid over the whole window.
    static void PaintFrame(UiWindow& window, gfx::Surface& target, int width, int height);

  private:
    MenuItemRecord* Item(std::int32_t index);

    std::uint32_t backColor_ = 0;
    std::vector<MenuItemRecord> items_;
    std::int32_t fixedWidth_ = 0;
    MenuOpenHandler openHandler_;
    BackgroundPainter backgroundPainter_;
};

// Pops the menu up for a control (its window and itself) or for a window (no control).
void PopupMenu(UiControl& control, UiMenu& menu, std::int32_t x = 0, std::int32_t y = 0);
void PopupMenu(UiWindow& window, UiMenu& menu, std::int32_t x = 0, std::int32_t y = 0);

// The context menu of text fields: cut, copy, paste, a separator, select all. Filled at the end of
// the toolkit's initialisation.
UiMenu& EditContextMenu();
void FillEditContextMenu(UiMenu& menu);

}  // namespace orvane
