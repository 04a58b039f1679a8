// Static text: one text, single-line or wrapped, with an optional frame, gradient background,
// glow or outline, and an automatic black-or-white colour over what lies behind it. Transparent
// and never focused. Link derives from it through its two hooks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gfx/Color.h"
#include "ui/controls/StringFormat.h"
#include "ui/controls/TextBlock.h"
#include "ui/core/UiControl.h"

namespace orvane {

// What Label::Create leaves to its defaults when not given.
struct LabelOptions {
    std::optional<gfx::Argb> textColor;        // opaque black
    std::optional<std::int32_t> gradientMode;  // -1: none
    std::optional<gfx::Argb> gradientColor1;
    std::optional<gfx::Argb> gradientColor2;
    std::optional<bool> multiLine;
    std::optional<bool> autoContrast;
    std::optional<std::string> fontFace;  // any of face, size, style given: a font of the label's own
    std::optional<std::int32_t> fontSize;
    std::optional<std::int32_t> fontStyle;
    std::optional<std::int32_t> align;
    std::optional<std::int32_t> trimming;
    std::optional<std::int32_t> textEffect;
    std::optional<gfx::Argb> effectColor;
    std::optional<std::int32_t> frameType;
    std::optional<bool> visible;  // visible
};

class Label : public UiControl {
  public:
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height, std::string_view text,
                         const LabelOptions& options = {});

    // UTF-8 text; setting answers "" and registers no access key.
    std::string Text(std::optional<std::string_view> text = std::nullopt);
    // UTF-16 text; setting answers an empty block.
    TextBlock TextW(std::optional<TextBlock> text = std::nullopt);
    gfx::Argb TextColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb EffectColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb GradientColor1(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb GradientColor2(std::optional<gfx::Argb> value = std::nullopt);
    std::int32_t GradientMode(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t Align(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t VAlign(std::optional<std::int32_t> value = std::nullopt);
    bool MultiLine(std::optional<bool> value = std::nullopt);
    std::int32_t TextEffect(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t FrameType(std::optional<std::int32_t> value = std::nullopt);
    bool AutoContrast(std::optional<bool> value = std::nullopt);
    std::int32_t Trimming(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t FormatFlags(std::optional<std::int32_t> value = std::nullopt);
    orvane::StringFormat StringFormat(std::optional<orvane::StringFormat> format = std::nullopt);

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;
    // For derived kinds: called first for every message, nonzero ends the handling with that
    // answer; and the text rect just before the text is drawn.
    virtual std::intptr_t MessageHook(const ControlMessage& message) { return 0; }
    virtual void TextRectHook(gfx::RectF& rect) {}

    const TextBlock& TextBlockRef() const { return text_; }
    void Paint();

  private:
    std::intptr_t OnSetText(const ControlMessage& message);
    gfx::Argb ShownColor() const;

    TextBlock text_;
    gfx::Argb textColor_ = 0xFF000000;
    std::int32_t gradientMode_ = -1;
    gfx::Argb gradientColor1_ = 0;
    gfx::Argb gradientColor2_ = 0;
    bool multiLine_ = false;
    std::int32_t vAlign_ = 0;
    std::int32_t textEffect_ = 0;
    std::int32_t frameType_ = 0;
    bool autoContrast_ = false;
    gfx::Argb effectColor_ = 0;
    orvane::StringFormat format_ = CreateStringFormat(kFormatNoWrap);
};

}  // namespace orvane
