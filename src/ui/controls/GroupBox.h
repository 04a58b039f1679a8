// A frame with a title set into its top edge: a thin rectangle or rounded rectangle, optionally
// filled, whose border stops on both sides of the title. Paints nothing else and takes no input;
// its children are ordinary controls.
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

// Title alignment: 0 left (8 px from the left edge), 1 centred, 2 right (8 px from the right).
inline constexpr std::int32_t kTitleLeft = 0;
inline constexpr std::int32_t kTitleCentre = 1;
inline constexpr std::int32_t kTitleRight = 2;

struct GroupBoxOptions {
    std::optional<std::string> fontFace;
    std::optional<float> fontSize;
    std::optional<std::int32_t> fontStyle;
    gfx::Argb textColor = 0xF0000000;
    std::int32_t textEffect = 0;  // 3 glow, 4 outline
    gfx::Argb effectColor = 0;    // 0: chosen from the text colour
    std::int32_t titleAlign = kTitleLeft;
    gfx::Argb backColor = 0;  // 0: no fill
    // 0: no border; 1 to 4 draw a sunken, raised, single or dotted frame instead of a line.
    gfx::Argb lineColor = 0x51000000;
    std::int32_t lineWidth = 1;
    std::int32_t cornerRadius = 0;  // the corner arcs' size; 0 square
    bool visible = true;
};

// Where the title interrupts the border in a box `width` wide: at the top, title-sized.
gfx::RectF TitleGap(std::int32_t alignment, std::int32_t width, std::int32_t titleWidth,
                    std::int32_t titleHeight);

class GroupBox : public UiControl {
  public:
    // `title` is UTF-8.
    ControlHandle Create(ParentRef parent, int x, int y, int width, int height, std::string_view title,
                         const GroupBoxOptions& options = {});

    // The title as UTF-8 (TitleA) or as a text block (Title); setting it measures it again.
    std::string TitleA(std::optional<std::string_view> title = std::nullopt);
    TextBlock Title(std::optional<TextBlock> title = std::nullopt);
    gfx::Argb TextColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb EffectColor(std::optional<gfx::Argb> value = std::nullopt);
    gfx::Argb BackColor(std::optional<gfx::Argb> value = std::nullopt);
    std::int32_t TitleAlign(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t TextEffect(std::optional<std::int32_t> value = std::nullopt);
    gfx::Argb LineColor(std::optional<gfx::Argb> value = std::nullopt);
    std::int32_t LineWidth(std::optional<std::int32_t> value = std::nullopt);
    std::int32_t CornerRadius(std::optional<std::int32_t> value = std::nullopt);
    // The measured title, whole pixels.
    gfx::Size TitleSize() const { return {titleWidth_, titleHeight_}; }

  protected:
    std::intptr_t HandleMessage(const ControlMessage& message) override;

  private:
    void MeasureTitle();
    void Paint();

    TextBlock title_;
    std::int32_t titleAlign_ = kTitleLeft;
    gfx::Argb textColor_ = 0xF0000000;
    StringFormat format_;
    std::int32_t textEffect_ = 0;
    gfx::Argb effectColor_ = 0;
    gfx::Argb backColor_ = 0;
    gfx::Argb lineColor_ = 0x51000000;
    std::int32_t lineWidth_ = 1;
    std::int32_t cornerRadius_ = 0;
    std::int32_t titleWidth_ = 0;
    std::int32_t titleHeight_ = 0;
};

}  // namespace orvane
