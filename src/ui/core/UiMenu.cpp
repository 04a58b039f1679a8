/*
 * Keeps a menu's entries in items_ and shows them through Popup. Popup reads the menu part of the
 * owner's theme, measures the entries with the toolkit font, and places the window at the given
 * point or cursor, or beside the active item of a parent menu window. It then creates a topmost
 * tool popup tagged with properties that tie it to its chain. A UiWindow wraps the popup, the
 * installed factory makes an item control per visible entry, and a nested message loop runs until
 * the window is destroyed. After that the controls and then the window object are freed. The text
 * fields' context menu is a static menu filled here.
 */
#include "ui/core/UiMenu.h"

#include <cmath>

#include "platform/gfx/Text.h"
#include "platform/text/Numbers.h"
#include "platform/winsys/Input.h"
#include "platform/winsys/Window.h"
#include "ui/core/DirectUiWindow.h"
#include "ui/core/MenuLayout.h"
#include "ui/core/MenuLoop.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/SkinSource.h"
#include "ui/core/Toolkit.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiControl.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

// The theme part whose "margin", "left_text", "gird" and "rect" values the menu reads.
constexpr std::string_view kMenuPart = "SysShadow.Menu";

// Empty until SetMenuItemFactory is called; without a factory a popup gets no item controls.
MenuItemFactory& ItemFactory() {
    static MenuItemFactory factory;
    return factory;
}

// A window without a theme of its own draws with the default one.
std::intptr_t ThemeOf(winsys::WindowId window) {
    // A window with no toolkit object counts as having no theme.
    const UiWindow* object = UiWindow::FromHwnd(window);
    const std::intptr_t theme = object ? object->Fields().themeHandle : 0;
    return theme ? theme : UiToolkitDefaults().defaultThemeHandle;
}

MenuThemeValues ReadMenuTheme(std::intptr_t theme) {
    MenuThemeValues values;
    const SkinSource* skin = SkinFor(theme);
    // Without a skin, the defaults of MenuThemeValues stay.
    if (!skin) return values;
    if (const auto m = skin->Rect(kMenuPart, "margin")) values.margin = {m->x, m->y, m->width, m->height};
    values.leftText = text::ParseLeadingInt(skin->Text(kMenuPart, "left_text"));
    return values;
}

float MeasureMenuText(const std::u16string& text) {
    const FontHandle& font = Toolkit().toolkitFont.Get();
    // Without a toolkit font every text measures 0 wide.
    if (!font) return 0;
    gfx::TextFormat format;
    format.noWrap = true;
    format.ellipsis = true;
    format.hotkey = gfx::HotkeyPrefix::kShow;
    // Measured as one unwrapped line, in the narrow form of the text.
    return gfx::TextLayout(font->Description(), WideToAnsi(text), format).Extents().width;
}

float ToolkitFontHeight() {
    const FontHandle& font = Toolkit().toolkitFont.Get();
    // 0 without a toolkit font.
    return font ? gfx::MeasureFont(font->Description()).lineHeight : 0;
}

void SetKind(MenuItemRecord& record, const MenuItemKind& kind) {
    if (const auto* menu = std::get_if<std::shared_ptr<UiMenu>>(&kind)) {
        // The sub-menu pointer is stored even when null; only a non-null menu resets the type to
        // 0.
        record.subMenu = *menu;
        // A null menu keeps the entry what it was.
        if (*menu) record.type = 0;
    } else {
        // A numeric kind drops any sub-menu the entry had.
        record.subMenu.reset();
        record.type = std::get<std::int32_t>(kind);
    }
}

}  // namespace

void SetMenuItemFactory(MenuItemFactory factory) {
    ItemFactory() = std::move(factory);
}

MenuItemRecord* UiMenu::Item(std::int32_t index) {
    // The pointer lasts only until the next add, delete or clear of items_.
    return IsValidIndex(index) ? &items_[static_cast<std::size_t>(index - 1)] : nullptr;
}

bool UiMenu::IsValidIndex(std::int32_t index) const {
    return index >= 1 && static_cast<std::size_t>(index) <= items_.size();
}

void UiMenu::AddItem(std::string_view text, std::span<const std::uint8_t> image, std::uint32_t flags,
                     MenuItemKind kind, bool sendsCommand, std::int32_t command, MenuRoutine routine,
                     std::optional<std::uint32_t> textColor, std::int32_t iconOffset,
                     std::int32_t textIndent) {
    MenuItemRecord record;
    record.text = AnsiToWide(text);
    record.image.assign(image.begin(), image.end());
    record.flags = flags;
    SetKind(record, kind);
    record.sendsCommand = sendsCommand ? 1 : 0;
    record.command = command;
    record.routine = std::move(routine);
    // With no colour given, the text colour is 0xFF000000.
    record.textColor = textColor.value_or(0xFF000000);
    record.iconOffset = iconOffset;
    record.textIndent = textIndent;
    items_.push_back(std::move(record));
}

bool UiMenu::DeleteItem(std::int32_t index) {
    if (!IsValidIndex(index)) return false;
    // Later entries move down one: deleting 2 of 4 makes the old 3 and 4 into 2 and 3.
    items_.erase(items_.begin() + (index - 1));
    return true;
}

void UiMenu::Clear() {
    items_.clear();
}

std::uint32_t UiMenu::ItemFlags(std::int32_t index, std::optional<std::uint32_t> flags) {
    MenuItemRecord* item = Item(index);
    if (!item) return 0;
    if (flags) item->flags = *flags;
    return item->flags;
}

std::string UiMenu::ItemText(std::int32_t index, std::optional<std::string_view> text) {
    // The text is set through the wide form and read back from it, so an invalid index sets
    // nothing and answers an empty string.
    if (text) ItemTextW(index, AnsiToWide(*text));
    return WideToAnsi(ItemTextW(index));
}

std::u16string UiMenu::ItemTextW(std::int32_t index, std::optional<std::u16string_view> text) {
    MenuItemRecord* item = Item(index);
    if (!item) return {};
    if (text) item->text = std::u16string(*text);
    return item->text;
}

std::vector<std::uint8_t> UiMenu::ItemData(std::int32_t index,
                                           std::optional<std::span<const std::uint8_t>> bytes) {
    MenuItemRecord* item = Item(index);
    if (!item) return {};
    if (bytes) item->image.assign(bytes->begin(), bytes->end());
    return item->image;
}

void UiMenu::SetItemHandlers(std::int32_t index, std::optional<MenuItemKind> kind,
                             std::optional<bool> sendsCommand, std::optional<std::int32_t> command,
                             MenuRoutine routine) {
    MenuItemRecord* item = Item(index);
    if (!item) return;
    if (kind) SetKind(*item, *kind);
    if (sendsCommand) item->sendsCommand = *sendsCommand ? 1 : 0;
    if (command) item->command = *command;
    if (routine) item->routine = std::move(routine);
}

std::uint32_t UiMenu::BackColor(std::uint32_t argb) {
    std::uint8_t alpha = 0;
    // The alpha is read out and dropped. A stored 0 leaves the popup window's own background, as
    // Popup shows.
    backColor_ = ArgbToRgb(argb, alpha);
    return backColor_;
}

void UiMenu::Popup(winsys::WindowId owner, ControlHandle control, std::int32_t x, std::int32_t y,
                   bool isRoot) {
    using namespace winsys;
    // Only windows carrying the toolkit's object property can own a menu; for others Popup returns
    // at once.
    if (!IsWindow(owner) || !GetProp(owner, kWindowObjectProperty)) return;
    if (isRoot) SetForegroundWindow(owner);
    WorkArea work;
    GetWorkArea(work);

    UiControl* eventControl = control ? UiControl::FromHandle(control) : nullptr;
    // A given control's window decides the theme, else the owner does.
    const std::intptr_t theme = ThemeOf(eventControl ? eventControl->GetHwnd() : owner);
    const MenuThemeValues values = ReadMenuTheme(theme);
    // The measure gives the window's width and height and the height of each item; fixedWidth_ is
    // passed into it.
    const MenuSize size = MeasureMenu(items_, fixedWidth_, values, ToolkitFontHeight(), &MeasureMenuText);
    const Edges& margin = values.margin;

    gfx::Point at;
    if (isRoot) {
        const Point cursor = GetCursorPos();
        at = RootMenuPosition(x, y, {cursor.x, cursor.y}, work, size.width, size.height);
    } else {
        // A sub-menu opens beside the owner's active item; without an active item it does not
        // open.
        UiControl* active = UiControl::FromHandle(MenuActiveItemOf(owner));
        if (!active) return;
        const Rect rc = GetWindowRect(owner);
        at = SubMenuPosition({rc.left, rc.top, rc.right, rc.bottom}, active->Fields().top,
                             active->Fields().bottom, margin, work, size.width, size.height);
    }

    // Two pixels taller than the measure: items start at top 1, leaving one pixel above and below.
    const WindowId hwnd = CreateDirectUiWindow({.parent = owner,
                                                .x = at.x,
                                                .y = at.y,
                                                .width = size.width,
                                                .height = size.height + 2,
                                                .style = WS_POPUP,
                                                .exStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW});
    if (!hwnd) return;
    // Marks the window as a menu window.
    SetProp(hwnd, kMenuFlagsProperty, 1);
    if (isRoot) {
        // A root menu is the host of its own chain and records the control it popped up for.
        SetProp(hwnd, kMenuHostProperty, hwnd.ToParam());
        SetProp(hwnd, kMenuEventProperty, control.ToParam());
    } else {
        // A sub-menu takes its parent's host and is linked to the parent as its open sub-menu.
        SetProp(hwnd, kMenuHostProperty, MenuHostOf(owner).ToParam());
        SetMenuSub(owner, hwnd);
    }

    // The window object of this popup: a layered, undraggable window without caption parts
    // inside the theme's menu shadow, taking its owner's theme.
    auto window = std::make_unique<UiWindow>();
    window->SetBackgroundPainter(backgroundPainter_ ? backgroundPainter_
                                                    : BackgroundPainter(&UiMenu::PaintFrame));
    if (!window->Attach(hwnd, {.parent = owner,
                               .captionFlags = 0u,
                               .alpha = 255,
                               .glass = false,
                               .borderColors = std::vector<std::uint32_t>{},
                               .cornerRadius = 0,
                               .draggable = false})) {
        // The bare window is destroyed so no popup stays behind without its object.
        DestroyWindow(hwnd);
        return;
    }
    window->SetShadowMargins(margin.left, margin.top, margin.right, margin.bottom);
    // Every message of the popup also goes to MenuWindowProc, and the hook answers 0.
    window->SetMessageHook([](WindowId menuWindow, std::uint32_t message, std::uintptr_t wParam,
                              std::intptr_t lParam) -> std::intptr_t {
        MenuWindowProc(menuWindow, message, wParam, lParam);
        return 0;
    });
    window->CloseOnEsc(true);
    // 0 means no colour was set, leaving the window's default.
    if (backColor_) window->Record().backgroundColor = backColor_;

    std::vector<std::unique_ptr<MenuItemBase>> controls;
    const std::int32_t itemWidth = size.width - margin.left + margin.right - 2;
    std::int32_t top = 1;
    for (const MenuItemRecord& item : items_) {
        // Hidden entries take no space: top does not advance for them.
        if (item.flags == kMenuItemHidden) continue;
        // Separators are 3 pixels tall. With an item height of 24, a plain entry, a separator and
        // a plain entry get tops 1, 25 and 28, and the list ends at 52.
        const std::int32_t height = item.IsSeparator() ? 3 : size.itemHeight;
        if (ItemFactory()) {
            if (auto made = ItemFactory()(hwnd, {1, top, itemWidth, height}, item)) {
                // Anchored on all four sides so the item follows the window's size.
                made->SetAnchor(true, true, true, true);
                // Here, as with hidden above, the flags are compared as one whole value.
                if (item.flags == kMenuItemDisabled) made->Disabled(true);
                controls.push_back(std::move(made));
            }
        }
        top += height;
    }

    // The handler runs before the window shows and may destroy it, hence the IsWindow check.
    if (openHandler_) openHandler_(hwnd, isRoot);
    if (IsWindow(hwnd)) {
        ShowWindow(hwnd, SW_SHOW);
        // Returns only once hwnd is destroyed.
        RunMessageLoop(hwnd);
    }
    // The window is gone: its controls were destroyed with it; the objects go now, the window
    // object last.
    controls.clear();
    window.reset();
}

void UiMenu::PaintFrame(UiWindow& window, gfx::Surface& target, int width, int height) {
    // Cleared to transparent first, so a theme without the parts leaves an empty frame.
    target.Fill(0);
    const SkinSource* skin = SkinFor(window.Fields().themeHandle);
    // The "gird" and "rect" values and the atlas image are all needed; if any is missing, nothing
    // more is drawn.
    const auto grid = skin ? skin->RectF(kMenuPart, "gird") : std::nullopt;
    if (!grid) return;
    const auto part = skin->RectF(kMenuPart, "rect");
    const gfx::Surface* atlas = skin->Image(grid->imageIndex);
    if (!part || !atlas) return;
    // The atlas part is filled over the whole window as a nine-grid.
    DrawImageFill(target, atlas, {0, 0, float(width), float(height)}, part->rect, 3, grid->rect);
}

void PopupMenu(UiControl& control, UiMenu& menu, std::int32_t x, std::int32_t y) {
    // The control's window owns the popup, and the control's handle goes to the menu as its event
    // control.
    menu.PopupFor(control.GetHwnd(), control.GetHandle(), x, y, true);
}

void PopupMenu(UiWindow& window, UiMenu& menu, std::int32_t x, std::int32_t y) {
    // With an empty control handle, the theme comes from the window itself.
    menu.PopupFor(window.Hwnd(), {}, x, y, true);
}

UiMenu& EditContextMenu() {
    // One menu shared by every text field.
    static UiMenu menu;
    return menu;
}

void FillEditContextMenu(UiMenu& menu) {
    // Each command is the key code of its shortcut, which the text field handles as the key.
    menu.AddItem("剪切(&T)", {}, 0, kMenuItemPlain, true, 88);
    menu.AddItem("复制(&C)", {}, kMenuItemChecked, kMenuItemPlain, true, 67);
    menu.AddItem("粘贴(&P)", {}, 0, kMenuItemPlain, true, 86);
    // The separator sends no command.
    menu.AddItem("", {}, 0, kMenuItemSeparator, false, 0);
    menu.AddItem("全部选择(&A)", {}, 0, kMenuItemPlain, true, 65);
}

}  // namespace orvane
