#include "ui/controls/MenuItem.h"

#include <cmath>

#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/ImageCodec.h"
#include "platform/gfx/Text.h"
#include "platform/text/Numbers.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/SkinSource.h"
#include "ui/core/Toolkit.h"
#include "ui/core/ToolkitText.h"
#include "ui/core/UiMenu.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

constexpr std::string_view kMenuPart = "SysShadow.Menu";
constexpr std::uint32_t kHighlighted = 128;
constexpr int kArrowRoom = 12;

std::int32_t ThemeNumber(std::intptr_t theme, std::string_view attribute) {
    return text::ParseLeadingInt(SkinText(theme, kMenuPart, attribute));
}

bool IsDarkOpaqueColour(gfx::Argb argb) {
    const double r = (argb >> 16) & 0xFF;
    const double g = (argb >> 8) & 0xFF;
    const double b = argb & 0xFF;
    return (argb >> 24) > 128 && 0.299 * r + 0.587 * g + 0.114 * b < 192;
}

gfx::TextFormat ItemFormat() {
    gfx::TextFormat format;
    format.noWrap = true;
    format.ellipsis = true;
    format.hotkey = gfx::HotkeyPrefix::kShow;
    return format;
}

gfx::FontSpec ItemFont() {
    const FontHandle& font = Toolkit().toolkitFont;
    return font ? font->Description() : gfx::FontSpec{};
}

// The check mark from the theme's atlas, or the entry's own picture.
std::optional<gfx::Surface> IconPicture(std::intptr_t theme, const MenuItemRecord& item) {
    if (item.flags == kMenuItemChecked) {
        const auto check = SkinRectF(theme, kMenuPart, "checkrect");
        const SkinSource* skin = SkinFor(theme);
        const gfx::Surface* atlas = skin && check ? skin->Image(static_cast<std::int32_t>(check->imageIndex)) : nullptr;
        if (!atlas) return std::nullopt;
        auto cut = gfx::Surface::Create(static_cast<int>(check->rect.width), static_cast<int>(check->rect.height));
        if (!cut) return std::nullopt;
        gfx::Painter painter(*cut);
        painter.DrawSurface(*atlas, check->rect, {0, 0, check->rect.width, check->rect.height});
        return cut;
    }
    const gfx::DecodeResult decoded = gfx::DecodeImage(item.image);
    if (!decoded.ok()) return std::nullopt;
    return gfx::ToSurface(decoded.image.frames.front().image);
}

}  // namespace

ControlHandle MenuItem::Create(ParentRef parent, std::int32_t x, std::int32_t y, std::int32_t width,
                               std::int32_t height, const MenuItemRecord& item, bool visible) {
    item_ = item;
    ControlSettings settings;
    settings.visible = visible;
    settings.focusable = false;
    settings.tabStop = false;
    settings.tabStopIndex = 0;
    settings.drawTabStop = false;
    settings.animationFrames = 0;
    return CreateControl(parent, x, y, width, height, kMenuItemKindId, kMenuItemKindName, settings);
}

void MenuItem::RegisterItemMnemonic() {
    const std::size_t mark = item_.text.find(u'&');
    const char16_t letter = mark != std::u16string::npos && mark + 1 < item_.text.size() ? item_.text[mark + 1] : 0;
    winsys::SendMessage(GetHwnd(), UIM_MNEMONIC, static_cast<std::uintptr_t>(GetHandle().ToParam()), letter);
}

std::intptr_t MenuItem::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            RegisterItemMnemonic();
            break;
        case winsys::WM_DESTROY:
            item_ = {};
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

void MenuItem::Paint(std::uint32_t state) {
    PaintBlock block = BeginControlPaint();
    if (!block.painter) return;
    if (IsFocused()) state = kHighlighted;
    gfx::Painter& painter = *block.painter;
    const std::intptr_t theme = block.theme;
    const UiWindow* window = Window();
    const std::uint32_t k = window ? window->Fields().backgroundColor : 0;
    const gfx::RectF r{0, 0, float(Fields().width), float(Fields().height)};

    if (item_.IsSeparator()) {
        const float left = r.x + ThemeNumber(theme, "left_cutline");
        const float right = r.x + r.width + ThemeNumber(theme, "right_cutline") - 1;
        // One pixel high, its row one below the top.
        painter.FillRect({left, r.y + 1, right - left + 1, 1}, gfx::Brush::Solid(RgbToArgb(k, 102)));
        EndControlPaint(block);
        return;
    }

    const std::int32_t textLeft = item_.textIndent ? item_.textIndent : ThemeNumber(theme, "left_text");
    gfx::Argb textColour = item_.textColor;
    const bool highlighted = state == kHighlighted;
    if (highlighted) {
        painter.FillRect(r, gfx::Brush::LinearFromRect(r, RgbToArgb(k, 181), RgbToArgb(k, 204),
                                                       gfx::GradientMode::kVertical));
        textColour = IsDarkOpaqueColour(RgbToArgb(k)) ? 0xFFFFFFFF : 0xFF000000;
    }

    const bool opensMenu = item_.LiveSubMenu() != nullptr;
    if (opensMenu) {
        const float right = float(SkinRect(theme, kMenuPart, "margin").value_or(gfx::Rect{}).width);
        const float c = static_cast<float>(static_cast<int>(r.height / 2) - 1);
        const std::vector<gfx::PointF> arrow = {
            {r.width + right - 4, c}, {r.width + right - 8, c - 4}, {r.width + right - 8, c + 4}};
        const gfx::Argb colour = RgbToArgb(highlighted ? 0xFFFFFF : 0x928578, 230);
        painter.DrawPolygon(arrow, gfx::Pen(colour));
        painter.FillPolygon(arrow, gfx::Brush::Solid(colour));
    }

    gfx::RectF t = r;
    t.x += float(textLeft);
    t.width -= float(textLeft + (opensMenu ? kArrowRoom : 0));
    const std::string text = WideToAnsi(item_.text);
    const gfx::TextLayout measured(ItemFont(), text, ItemFormat());
    t.y = (t.height - measured.Extents().height) / 2 + 1;
    if (t.width > 0) {
        const gfx::TextLayout layout(ItemFont(), text, ItemFormat(), {t.width, t.height});
        painter.DrawText(layout, {t.x, t.y}, textColour);
    }

    if (!item_.image.empty() || item_.flags == kMenuItemChecked) {
        const std::int32_t iconLeft = item_.iconOffset ? item_.iconOffset : ThemeNumber(theme, "left_icon");
        if (auto picture = IconPicture(theme, item_)) {
            const gfx::RectF icon{std::trunc(float(iconLeft)), 0, std::trunc(float(textLeft - iconLeft - 4)),
                                  std::trunc(r.height)};
            // Natural size, centred in the icon column and clipped to it.
            painter.SetClip(icon);
            painter.DrawSurface(*picture, {icon.x + (icon.width - float(picture->width())) / 2,
                                           icon.y + (icon.height - float(picture->height())) / 2});
        }
    }
    EndControlPaint(block);
}

void InstallMenuItems() {
    SetMenuItemFactory(
        [](winsys::WindowId menuWindow, const gfx::Rect& rect, const MenuItemRecord& record) -> std::unique_ptr<MenuItemBase> {
            auto item = std::make_unique<MenuItem>();
            if (!item->Create(ParentRef(menuWindow), rect.x, rect.y, rect.width, rect.height, record)) return nullptr;
            return item;
        });
}

}  // namespace orvane
