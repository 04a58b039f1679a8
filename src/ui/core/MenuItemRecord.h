// One entry of a popup menu as the menu keeps it, and as each item control gets its own copy.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace orvane {

class UiMenu;

// Entry types.
inline constexpr std::int32_t kMenuItemPlain = 1;
inline constexpr std::int32_t kMenuItemSeparator = 2;

// Entry flags; each is meant when the flags equal it exactly.
inline constexpr std::uint32_t kMenuItemDisabled = 1;
inline constexpr std::uint32_t kMenuItemChecked = 16;
inline constexpr std::uint32_t kMenuItemHidden = 0x8000;

// What a click on an entry that sends no command runs; the closure carries its own object.
using MenuRoutine = std::function<void()>;

struct MenuItemRecord {
    // UTF-16, "&" marking the mnemonic letter.
    std::u16string text;
    // An image file's bytes shown as the icon; empty for none.
    std::vector<std::uint8_t> image;
    std::uint32_t flags = 0;
    // kMenuItemPlain, kMenuItemSeparator, or any other value (drawn as text, clicks ignored).
    // An entry whose sub-menu is alive opens it instead, whatever its type.
    std::int32_t type = kMenuItemPlain;
    std::weak_ptr<UiMenu> subMenu;
    // Nonzero: a click sends WM_COMMAND with `command`; 0: a click runs `routine`.
    std::int32_t sendsCommand = 0;
    std::int32_t command = 0;
    MenuRoutine routine;
    std::uint32_t textColor = 0xFF000000;
    // 0 takes the theme's "left_icon" / "left_text".
    std::int32_t iconOffset = 0;
    std::int32_t textIndent = 0;

    std::shared_ptr<UiMenu> LiveSubMenu() const { return subMenu.lock(); }
    bool IsSeparator() const { return type == kMenuItemSeparator && !LiveSubMenu(); }
};

}  // namespace orvane
