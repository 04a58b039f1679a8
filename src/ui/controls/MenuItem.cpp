/*
 * Shows one menu entry as a control that cannot take focus. InstallMenuItems gives the menu a
 * factory that creates one of these for each entry record. Messages drive the control: creation
 * sets up the one-line format and the mnemonic, and pointer enter, leave and click are passed to
 * the menu functions, with a repaint in plain or highlighted form. Paint draws either a separator
 * or the entry's text, with a submenu arrow and an icon when the entry has them, using theme
 * numbers from kMenuPart and tints from the window background.
 */
#include "ui/controls/MenuItem.h"

#include <cmath>

#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/text/Numbers.h"
#include "ui/controls/Colours.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/Mnemonic.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinSource.h"
#include "ui/core/Toolkit.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiMenu.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

constexpr std::string_view kMenuPart = "SysShadow.Menu";
constexpr std::uint32_t kHighlighted = 128;
// Width kept free at the right of the text when the entry opens a submenu, so the text does not
// run under the arrow.
constexpr float kArrowRoom = 12;

// Without a skin this gives 0, so theme offsets fall back to no offset.
std::int32_t ThemeNumber(const SkinSource* skin, std::string_view attribute) {
    return skin ? text::ParseLeadingInt(skin->Text(kMenuPart, attribute)) : 0;
}

// The check mark from the theme's atlas, or the entry's own picture.
std::optional<gfx::Surface> IconPicture(const SkinSource* skin, const MenuItemRecord& item) {
    // Checked entries show the theme's check mark instead of their own image; the mark is copied
    // out of the atlas into a new surface of the check rect's size.
    if (item.flags == kMenuItemChecked) {
        const auto check = skin ? skin->RectF(kMenuPart, "checkrect") : std::nullopt;
        const gfx::Surface* atlas = check ? skin->Image(check->imageIndex) : nullptr;
        if (!atlas) return std::nullopt;
        auto cut =
            gfx::Surface::Create(static_cast<int>(check->rect.width), static_cast<int>(check->rect.height));
        if (!cut) return std::nullopt;
        gfx::Painter painter(*cut);
        painter.DrawSurface(*atlas, check->rect, {0, 0, check->rect.width, check->rect.height});
        return cut;
    }
    // Only the first decoded frame is used; a failed decode gives no picture.
    const gfx::DecodeResult decoded = gfx::DecodeImage(item.image);
    if (!decoded.ok()) return std::nullopt;
    return gfx::ToSurface(decoded.image.frames.front().image);
}

}  // namespace

ControlHandle MenuItem::Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const MenuItemRecord& item, bool visible) {
    // item_ is set before the control is created, so the WM_CREATE handler can read its text for
    // the mnemonic.
    item_ = item;
    ControlSettings settings;
    settings.visible = visible;
    settings.focusable = false;
    settings.tabStop = false;
    settings.tabStopIndex = 0;
    settings.drawTabStop = false;
    settings.animationFrames = 0;
    return CreateControl(parent, x, y, width, height, kMenuItemClassId, "MenuItem", settings);
}

// Every message returns 0, whether it was handled or not.
std::intptr_t MenuItem::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            stringFormat_ = CreateStringFormat(kFormatNoWrap);
            stringFormat_.trimming = 3;
            stringFormat_.hotkeyPrefix = 1;
            // Typing the marked letter while the menu is open clicks the entry.
            RegisterMnemonic(GetHandle(), WideToAnsi(item_.text));
            break;
        case winsys::WM_DESTROY:
            item_ = {};
            stringFormat_ = {};
            break;
        case winsys::WM_PAINT:
            Paint(0);
            break;
        case UIM_MOUSE_ENTER:
            EnterMenuItem(*this);
            Paint(kHighlighted);
            break;
        case UIM_MOUSE_LEAVE:
            LeaveMenuItem(*this);
            Paint(0);
            break;
        case UIM_CLICK:
            ClickMenuItem(*this);
            break;
        default:
            break;
    }
    return 0;
}

// `state` is replaced by the highlighted state whenever the item has focus, so a focused entry is
// always drawn highlighted.
void MenuItem::Paint(std::uint32_t state) {
    PaintBlock block = BeginControlPaint();
    if (!block.painter) return;
    if (IsFocused()) state = kHighlighted;
    gfx::Painter& painter = *block.painter;
    const SkinSource* theme = SkinFor(block.theme);
    const UiWindow* window = Window();
    // Every tint in this item comes from the window's background RGB, or from 0 when there is no
    // window.
    const std::uint32_t k = window ? window->Fields().backgroundColor : 0;
    const gfx::RectF r{0, 0, float(Fields().width), float(Fields().height)};

    if (item_.IsSeparator()) {
        // The separator is a line at y 1 that runs from left_cutline to the width plus
        // right_cutline minus 1.
        DrawPlainLine(painter, RgbToArgb(k, 102), r.x + float(ThemeNumber(theme, "left_cutline")), r.y + 1,
                      r.x + r.width + float(ThemeNumber(theme, "right_cutline")) - 1, r.y + 1);
        EndControlPaint(block);
        return;
    }

    // A non-zero indent on the entry wins; otherwise the theme's left_text is used.
    const std::int32_t textLeft = item_.textIndent ? item_.textIndent : ThemeNumber(theme, "left_text");
    gfx::Argb textColour = item_.textColor;
    const bool highlighted = state == kHighlighted;
    if (highlighted) {
        FillGradientRect(painter, r, RgbToArgb(k, 181), RgbToArgb(k, 204));
        // The highlighted text colour replaces the entry's own colour: white over a dark
        // background and black over a light one.
        textColour = IsDarkOpaqueColour(RgbToArgb(k)) ? 0xFFFFFFFF : 0xFF000000;
    }

    const bool opensMenu = item_.LiveSubMenu() != nullptr;
    if (opensMenu) {
        const float right =
            float((theme ? theme->Rect(kMenuPart, "margin") : std::nullopt).value_or(gfx::Rect{}).width);
        // The arrow points right. With height 24, width 200 and margin 0, c is 11, the tip is at
        // (196, 11) and the base runs along x 192 from y 7 to y 15.
        const float c = float(static_cast<int>(r.height / 2) - 1);
        const std::vector<gfx::PointF> arrow = {
            {r.width + right - 4, c}, {r.width + right - 8, c - 4}, {r.width + right - 8, c + 4}};
        const gfx::Argb colour = RgbToArgb(highlighted ? 0xFFFFFF : 0x928578, 230);
        DrawPolygonOutline(painter, arrow, colour);
        FillPolygonSolid(painter, arrow, colour);
    }

    gfx::RectF t = r;
    t.x += float(textLeft);
    t.width -= float(textLeft) + (opensMenu ? kArrowRoom : 0);
    const FontHandle font = FontOrDefault({});
    // The text is centred vertically, plus 1 px; if measuring fails, t.y stays 0.
    if (const auto measured = MeasureString(item_.text, font, stringFormat_, t))
        t.y = (t.height - measured->height) / 2 + 1;
    DrawTextWithEffect(painter, t, item_.text, font, textColour, stringFormat_);

    if (!item_.image.empty() || item_.flags == kMenuItemChecked) {
        const std::int32_t iconLeft = item_.iconOffset ? item_.iconOffset : ThemeNumber(theme, "left_icon");
        if (auto picture = IconPicture(theme, item_)) {
            // The icon column runs from iconLeft to 4 px before the text. For example, iconLeft 4
            // and textLeft 28 give a column 20 px wide.
            const gfx::RectF icon{std::trunc(float(iconLeft)), 0, std::trunc(float(textLeft - iconLeft - 4)),
                                  std::trunc(r.height)};
            // Natural size, centred in the icon column and clipped to it.
            painter.SetClip(icon);
            // A picture larger than the column is cropped evenly on both sides by the clip set
            // above.
            painter.DrawSurface(*picture, {icon.x + (icon.width - float(picture->width())) / 2,
                                           icon.y + (icon.height - float(picture->height())) / 2});
        }
    }
    EndControlPaint(block);
}

void InstallMenuItems() {
    SetMenuItemFactory([](winsys::WindowId menuWindow, const gfx::Rect& rect,
                          const MenuItemRecord& record) -> std::unique_ptr<MenuItemBase> {
        auto item = std::make_unique<MenuItem>();
        // When creation fails, the factory returns nullptr instead of a half-made item.
        if (!item->Create(ParentRef(menuWindow), rect.x, rect.y, rect.width, rect.height, record))
            return nullptr;
        return item;
    });
}

}  // namespace orvane
