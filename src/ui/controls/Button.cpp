/*
 * Draws and drives a skinned push button with an optional icon and caption. Create fills the
 * fields and then creates the control. HandleMessage turns mouse and focus messages into a face
 * (normal, hover or pressed) and repaints. Paint draws the skin or lets the background hook draw,
 * lays out icon and text inside the skin's margin, and lets ForegroundHook and TextHook draw
 * before the defaults. Text, TextW and IconBytes read their field and set it only when given a
 * value.
 */
#include "ui/controls/Button.h"

#include <cmath>

#include "platform/winsys/Message.h"
#include "ui/controls/CharacterRanges.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/IconTextLayout.h"
#include "ui/controls/Mnemonic.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/MessageLoop.h"
#include "ui/core/SkinDrawing.h"
#include "ui/core/Toolkit.h"

namespace orvane {

using namespace winsys;

// Create, ResetClass and WM_DESTROY all reset to this format: no wrapping, with the alignment,
// trimming and hotkey prefix values set below.
orvane::StringFormat ButtonStringFormat() {
    orvane::StringFormat format = CreateStringFormat(kFormatNoWrap);
    format.alignment = 0;
    format.trimming = 0;
    format.hotkeyPrefix = 1;
    return format;
}

// The original bytes are kept beside the decoded image so IconBytes can hand them back; if
// decoding fails, the whole call fails.
std::optional<ButtonPicture> LoadButtonPicture(std::span<const std::uint8_t> bytes) {
    std::optional<gfx::Surface> image = LoadImageFromBytes(bytes);
    if (!image) return std::nullopt;
    return ButtonPicture{std::move(*image), {bytes.begin(), bytes.end()}};
}

ControlHandle Button::Create(ParentRef parent, int x, int y, int width, int height, std::string_view text,
                             const ButtonOptions& options) {
    textColor_ = options.textColor.value_or(RgbToArgb(0));
    // A font is made only when a face, size or style is given. Missing parts fall back to the
    // toolkit font's family (or an empty face), size 12 and style 0. If creation fails, the
    // control keeps its current font.
    if (options.fontFace || options.fontSize || options.fontStyle) {
        const FontHandle& base = Toolkit().toolkitFont.Get();
        const std::string face = options.fontFace.value_or(base ? base->family : std::string());
        if (FontHandle made = CreateGdipFont(face, options.fontSize.value_or(12.0f),
                                             options.fontStyle.value_or(0), kUnitWorld))
            Font(made);
    }
    stringFormat_ = ButtonStringFormat();
    textEffect_ = options.textEffect.value_or(0);
    text_ = TextBlock::FromNarrow(text);
    effectColor_ = options.effectColor.value_or(0);
    state_ = kFaceNormal;

    ControlSettings settings;
    settings.visible = options.visible.value_or(true);
    settings.focusable = true;
    settings.mouseTrack = true;
    settings.tabStop = true;
    settings.tabStopIndex = 0;
    settings.drawTabStop = true;
    settings.animationInterval = kButtonFadeInterval;
    // There are no fade frames at first; mouse enter and leave set them.
    settings.animationFrames = 0;
    const ControlHandle handle =
        CreateControl(parent, x, y, width, height, kButtonClassId, "Button", settings);
    // The mnemonic is registered only once a handle exists.
    if (handle) RegisterMnemonic(handle, text);
    return handle;
}

void Button::Relabel(std::int32_t classId, std::string_view kindName) {
    Record().kindId = classId;
    Record().kindName = kindName;
}

// Text, text effect, effect colour and icon are left as they are.
void Button::ResetClass() {
    stringFormat_ = ButtonStringFormat();
    DrawTabStop(true);
    AnimationInterval(kButtonFadeInterval);
    textColor_ = RgbToArgb(0);
    state_ = kFaceNormal;
}

std::intptr_t Button::HandleMessage(const ControlMessage& message) {
    // A nonzero result from the hook is returned at once, and the button's own handling is
    // skipped.
    if (const std::intptr_t hooked = MessageHook(message)) return hooked;
    switch (message.id) {
        case UIM_INIT_CLASS:
            ResetClass();
            return 0;
        case WM_DESTROY:
            stringFormat_ = ButtonStringFormat();
            text_ = {};
            icon_.reset();
            return 0;
        case WM_PAINT:
        case UIM_REPAINT:
            Paint();
            return 0;
        case UIM_MOUSE_ENTER:
            AnimationFrames(kButtonFadeFrames);
            Paint(kFaceHover);
            return 0;
        // Losing focus returns to the normal face, just as the pointer leaving does.
        case UIM_MOUSE_LEAVE:
        case WM_KILLFOCUS:
            AnimationFrames(kButtonFadeFrames);
            Paint(kFaceNormal);
            return 0;
        case WM_LBUTTONDOWN:
            Paint(kFacePressed);
            return 0;
        // A release shows the hover face, not the normal one.
        case WM_LBUTTONUP:
            Paint(kFaceHover);
            return 0;
        case UIM_ANIMATION_END:
            AnimationFrames(0);
            return 0;
        case winsys::WM_SETTEXT: {
            const TextBlock* block = message.BlockText();
            // The message already carries the button's own text, so nothing is copied and the
            // mnemonic is not registered again.
            if (block == &text_) return 1;
            // Narrow text takes priority over a text block; a message with neither clears the
            // caption.
            if (const char* narrow = message.NarrowText())
                text_ = TextBlock::FromNarrow(narrow);
            else
                text_ = block ? *block : TextBlock();
            RegisterMnemonic(GetHandle(), text_.Narrow());
            Paint();
            return 1;
        }
        default:
            return 0;
    }
}

void Button::Paint(std::optional<std::uint32_t> state) {
    // The face is stored even before creation, so the first paint uses it.
    if (state) state_ = *state;
    if (!IsCreated()) return;
    PaintBlock block = BeginControlPaint();
    const gfx::RectF client = block.boundsRect;
    gfx::RectF content = client;
    gfx::Rect margin;
    // When the hook draws the background, neither the skin nor its margin is used.
    if (!BackgroundHook(block, state_)) {
        const SkinSource* theme = SkinFor(block.theme);
        DrawSkinPartState(theme, "Button", *block.canvas, client, state_);
        if (const std::optional<SkinArea> area = theme ? theme->RectF("Button", "margin") : std::nullopt) {
            margin = {static_cast<int>(area->rect.x), static_cast<int>(area->rect.y),
                      static_cast<int>(area->rect.width), static_cast<int>(area->rect.height)};
            content.x += margin.x;
            content.y += margin.y;
            content.width += margin.width;
            content.height += margin.height;
        }
    }
    // The margin's width and height adjust the size directly, and its x and y are then taken off
    // again. Example: client {0, 0, 100, 30} with margin {4, 2, -4, -2} gives content {4, 2, 92,
    // 26}.
    content.width -= margin.x;
    content.height -= margin.y;
    contentRect_ = content;

    const FontHandle font = FontOrDefault(Fields().font);
    const CharacterRangeMeasurer measurer(font, stringFormat_);
    const gfx::Size iconSize = icon_ ? icon_->image.size() : gfx::Size{};
    IconTextRects rects = LayoutIconAndText(measurer, iconSize, content, text_.Wide(), arrangement_, offsetX_,
                                            offsetY_, iconGap_);
    // The pressed face shifts both text and icon one pixel right and one pixel down.
    if (state_ == kFacePressed) {
        rects.text.x += 1, rects.text.y += 1;
        rects.icon.x += 1, rects.icon.y += 1;
    }
    // The hook sees the final rectangles before the icon or text is drawn.
    ForegroundHook(block, state_, rects.text, rects.icon);
    if (icon_) DrawImageAt(*block.canvas, &icon_->image, rects.icon);
    if (!text_.empty()) {
        gfx::Painter& painter = *block.painter;
        painter.SetClip(rects.text, gfx::ClipOp::kIntersect);
        gfx::Argb color = textColor_;
        // A true result from TextHook skips the default text drawing.
        if (!TextHook(block, state_, rects.text, color))
            DrawTextWithEffect(painter, rects.text, text_.Wide(), font, color, stringFormat_, textEffect_,
                               effectColor_, Fields().textRenderingHint);
        // The clip goes back to the paint rectangle so that later drawing is not confined to the
        // text area.
        painter.SetClip(block.paintRect);
    }
    EndControlPaint(block);
}

void Button::SetCaption(TextBlock text) {
    text_ = std::move(text);
    if (IsCreated()) RegisterMnemonic(GetHandle(), text_.Narrow());
    Redraw();
}

std::string Button::Text(std::optional<std::string_view> text) {
    if (text) SetCaption(TextBlock::FromNarrow(*text));
    return text_.Narrow();
}

TextBlock Button::TextW(std::optional<TextBlock> text) {
    // Text equal to the current caption is not set again, so there is no mnemonic update or
    // redraw.
    if (text && !(*text == text_)) SetCaption(std::move(*text));
    return text_;
}

gfx::Argb Button::TextColor(std::optional<gfx::Argb> color) {
    return UpdateProperty(*this, textColor_, color);
}

std::int32_t Button::TextEffect(std::optional<std::int32_t> effect) {
    return UpdateProperty(*this, textEffect_, effect);
}

gfx::Argb Button::EffectColor(std::optional<gfx::Argb> color) {
    return UpdateProperty(*this, effectColor_, color);
}

orvane::StringFormat Button::StringFormat(std::optional<orvane::StringFormat> format) {
    return UpdateProperty(*this, stringFormat_, format);
}

std::vector<std::uint8_t> Button::IconBytes(std::optional<std::span<const std::uint8_t>> bytes) {
    if (bytes) {
        // A failed decode clears the icon, and the call then returns empty bytes.
        icon_ = LoadButtonPicture(*bytes);
        Redraw();
    }
    return icon_ ? icon_->bytes : std::vector<std::uint8_t>{};
}

std::int32_t Button::Arrangement(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, arrangement_, value);
}

std::int32_t Button::OffsetX(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, offsetX_, value);
}

std::int32_t Button::OffsetY(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, offsetY_, value);
}

std::int32_t Button::IconGap(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, iconGap_, value);
}

}  // namespace orvane
