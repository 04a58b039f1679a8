/*
 * Implements a non-focusable text control that draws inside a 2-pixel inset, over an optional
 * frame and gradient. Create copies the options into the fields before creating the control. The
 * property methods store a value and repaint. Paint measures single-line text to place it
 * vertically, while multi-line text is laid out from the top of the inset. WM_SETTEXT replaces the
 * text, registers its mnemonic and paints at once instead of scheduling a redraw.
 */
#include "ui/controls/Label.h"

#include "platform/winsys/Constants.h"
#include "ui/controls/Colours.h"
#include "ui/controls/ControlKinds.h"
#include "ui/controls/Mnemonic.h"
#include "ui/controls/ShapeDrawing.h"
#include "ui/controls/TextDrawing.h"
#include "ui/core/Compositor.h"
#include "ui/core/Toolkit.h"
#include "ui/core/UiToolkitInit.h"
#include "ui/core/UiWindow.h"

namespace orvane {

namespace {

// MultiLine sets these flags; they replace the format's flags as a whole.
constexpr std::int32_t kMultiLineFlags =
    kFormatNoFontFallback | kFormatMeasureTrailingSpaces | kFormatNoClip | kFormatLineLimit;
// Create's multi-line flags leave out the font-fallback bit that MultiLine sets.
constexpr std::int32_t kCreateMultiLineFlags =
    kFormatMeasureTrailingSpaces | kFormatNoClip | kFormatLineLimit;

// A no-wrap format with a hotkey prefix of 0. Create, class init and destroy all start from it.
orvane::StringFormat ClassFormat() {
    orvane::StringFormat format = CreateStringFormat(kFormatNoWrap, 0);
    format.hotkeyPrefix = 0;
    return format;
}

}  // namespace

ControlHandle Label::Create(ParentRef parent, int x, int y, int width, int height, std::string_view text,
                            const LabelOptions& options) {
    // A second Create returns the existing handle and ignores its options.
    if (IsCreated()) return GetHandle();
    // A font is made only when a font option is given; the face defaults to the toolkit font's
    // face, the size to 12 and the style to 0. If creation fails, the record's font is left
    // unchanged.
    if (options.fontFace || options.fontSize || options.fontStyle) {
        const std::string face =
            options.fontFace ? *options.fontFace : GetFontFaceName(Toolkit().toolkitFont.Get());
        if (FontHandle font = CreateGdipFont(face, static_cast<float>(options.fontSize.value_or(12)),
                                             options.fontStyle.value_or(0)))
            Record().font = font;
    }
    multiLine_ = options.multiLine.value_or(false);
    format_ = ClassFormat();
    format_.alignment = options.align.value_or(0);
    format_.trimming = options.trimming.value_or(0);
    // Single-line labels keep the no-wrap flag from ClassFormat.
    if (multiLine_) format_.flags = kCreateMultiLineFlags;
    // Vertical alignment starts at 1 (centred); Paint knows 0 top, 1 centre and 2 bottom.
    vAlign_ = 1;
    // -1 means no gradient; Paint fills a gradient only for other values.
    gradientMode_ = options.gradientMode.value_or(-1);
    gradientColor1_ = options.gradientColor1.value_or(0);
    gradientColor2_ = options.gradientColor2.value_or(0);
    textEffect_ = options.textEffect.value_or(0);
    frameType_ = options.frameType.value_or(0);
    text_ = TextBlock::FromNarrow(text);
    // Defaults to opaque black.
    textColor_ = options.textColor.value_or(0xFF000000);
    effectColor_ = options.effectColor.value_or(0);
    autoContrast_ = options.autoContrast.value_or(false);
    return CreateControl(parent, x, y, width, height, kLabelClassId, "Label",
                         ControlSettings{.visible = options.visible.value_or(true),
                                         .focusable = false,
                                         .mouseTrack = false,
                                         .tabStop = false,
                                         .drawTabStop = false});
}

std::string Label::Text(std::optional<std::string_view> text) {
    // A read converts the stored block to narrow text; a write goes through TextW and answers an
    // empty string.
    if (!text) return text_.Narrow();
    TextW(TextBlock::FromNarrow(*text));
    return {};
}

TextBlock Label::TextW(std::optional<TextBlock> text) {
    if (!text) return text_;
    // Equal text causes no repaint.
    if (!(*text == text_)) {
        text_ = std::move(*text);
        Redraw();
    }
    // The setter answers an empty block, not the new text.
    return TextBlock::FromWide(u"");
}

gfx::Argb Label::TextColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, textColor_, value);
}
gfx::Argb Label::EffectColor(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, effectColor_, value);
}
gfx::Argb Label::GradientColor1(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, gradientColor1_, value);
}
gfx::Argb Label::GradientColor2(std::optional<gfx::Argb> value) {
    return UpdateProperty(*this, gradientColor2_, value);
}
std::int32_t Label::GradientMode(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, gradientMode_, value);
}
std::int32_t Label::VAlign(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, vAlign_, value);
}
std::int32_t Label::TextEffect(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, textEffect_, value);
}
std::int32_t Label::FrameType(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, frameType_, value);
}
bool Label::AutoContrast(std::optional<bool> value) {
    return UpdateProperty(*this, autoContrast_, value);
}
std::int32_t Label::Align(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, format_.alignment, value);
}
std::int32_t Label::Trimming(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, format_.trimming, value);
}
std::int32_t Label::FormatFlags(std::optional<std::int32_t> value) {
    return UpdateProperty(*this, format_.flags, value);
}

bool Label::MultiLine(std::optional<bool> value) {
    if (value) {
        multiLine_ = *value;
        // Switching replaces every flag: turning multi-line off leaves just no-wrap and drops
        // anything set through FormatFlags.
        format_.flags = multiLine_ ? kMultiLineFlags : kFormatNoWrap;
        Redraw();
    }
    return multiLine_;
}

orvane::StringFormat Label::StringFormat(std::optional<orvane::StringFormat> format) {
    return UpdateProperty(*this, format_, format);
}

gfx::Argb Label::ShownColor() const {
    // The alpha of textColor_ is kept and only the RGB becomes white or black. A window alpha set
    // below 100 forces black; for example textColor_ 0x80112233 with white gives 0x80FFFFFF.
    if (!autoContrast_) return textColor_;
    const UiWindow* window = Window();
    bool white = SampleBackground(GetHandle(), {}, false);
    if (window && window->Fields().alpha != -1 && window->Fields().alpha < 100) white = false;
    return (textColor_ & 0xFF000000) | (white ? 0x00FFFFFF : 0);
}

void Label::Paint() {
    PaintBlock block = BeginControlPaint();
    // EndControlPaint still runs, to balance BeginControlPaint.
    if (!block.canvas || !block.painter) return EndControlPaint(block);
    gfx::Painter& painter = *block.painter;
    const gfx::RectF bounds{0, 0, float(Fields().width), float(Fields().height)};
    if (frameType_ != 0) DrawFrame(*block.canvas, bounds, static_cast<std::uint32_t>(frameType_));
    if (gradientMode_ != -1)
        FillGradientRect(painter, bounds, gradientColor1_, gradientColor2_, gradientMode_);

    // A 50 by 20 label gives the text rect {2, 2, 46, 16}.
    gfx::RectF rect{2, 2, bounds.width - 4, bounds.height - 4};
    // A label too small for its 2-pixel margins has no room for text.
    if (!text_.empty() && rect.width > 0 && rect.height > 0) {
        painter.SetClip(rect, gfx::ClipOp::kIntersect);
        const std::u16string text = text_.Wide();
        const FontHandle font = Fields().font;
        if (!multiLine_) {
            // If measuring fails, the whole rect height counts as the text height.
            const float measured = MeasureString(text, font, format_, rect).value_or(rect).height;
            float top = rect.y;
            // With rect.y 2, height 16 and measured 12, centring gives a top of 4; a vAlign
            // outside 0 to 2 keeps rect.y.
            if (vAlign_ == 0) top = rect.y + 2;
            if (vAlign_ == 1) top = rect.y + (rect.height - measured) / 2;
            if (vAlign_ == 2) top = rect.y + rect.height - measured - 2;
            // Truncated to whole pixels, and the height shrinks to the measured text so the
            // alignment holds.
            rect = {float(int(rect.x)), float(int(top)), float(int(rect.width)), float(int(measured))};
            if (HasHighByte(text_)) rect.y += 1;
        } else {
            // Multi-line text gets the paint rect's height plus one font height; the clip set
            // above still bounds the drawing.
            rect.height = block.paintRect.height + GetFontHeight(FontOrDefault(font));
        }
        // A derived kind adjusts the rect last, after alignment.
        TextRectHook(rect);
        DrawTextWithEffect(painter, rect, text, font, ShownColor(), format_, textEffect_, effectColor_,
                           Fields().textRenderingHint);
        // The clip is restored to the paint rect before painting ends.
        painter.SetClip(block.paintRect);
    }
    EndControlPaint(block);
}

std::intptr_t Label::OnSetText(const ControlMessage& message) {
    const TextBlock* block = message.BlockText();
    // A message that carries this label's own block needs no copy and answers 1 without
    // repainting.
    if (block == &text_) return 1;
    // Narrow text is preferred; with neither narrow text nor a block, the text becomes empty.
    if (const char* narrow = message.NarrowText())
        text_ = TextBlock::FromNarrow(narrow);
    else
        text_ = block ? *block : TextBlock();
    // The mnemonic is registered from the new text before the immediate paint.
    RegisterMnemonic(GetHandle(), text_.Narrow());
    Paint();
    return 1;
}

std::intptr_t Label::HandleMessage(const ControlMessage& message) {
    // MessageHook sees every message first, and a nonzero answer ends the handling.
    if (const std::intptr_t answer = MessageHook(message)) return answer;
    switch (message.id) {
        case UIM_INIT_CLASS:
            // Class init restores the default format, black text and no gradient, and turns off
            // focus, tab stop and mouse tracking.
            format_ = ClassFormat();
            textColor_ = 0xFF000000;
            gradientMode_ = -1;
            Focusable(false);
            TabStop(false);
            MouseTrack(false);
            return 0;
        case winsys::WM_DESTROY:
            // Destroy releases the text and resets the format.
            text_ = TextBlock();
            format_ = ClassFormat();
            return 0;
        case winsys::WM_PAINT:
            Paint();
            return 0;
        case winsys::WM_SETTEXT:
            return OnSetText(message);
        default:
            return 0;
    }
}

}  // namespace orvane
