// The bounds of a run of characters of a laid-out text, as the caption layouts measure them, and
// the TextMeasurer that LayoutIconAndText uses with a real font.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/Geometry.h"
#include "ui/controls/IconTextLayout.h"
#include "ui/controls/StringFormat.h"
#include "ui/core/Fonts.h"

namespace orvane {

// The characters [first, first + length) (UTF-16 units of `text`) laid out in `layout` with the
// font and format: the box around them, 2 pixels wider than their ink so that a caption drawn in
// exactly that width is never trimmed. None without a font or for a range outside the text. An
// "&" the format hides or uses as a mark takes no room and belongs to no character.
std::optional<gfx::RectF> MeasureCharacterRanges(std::u16string_view text, const FontHandle& font,
                                                 const StringFormat& format, std::int32_t first,
                                                 std::int32_t length, const gfx::RectF& layout);

// Measures whole captions with MeasureCharacterRanges; 0 x 0 when nothing can be measured.
class CharacterRangeMeasurer : public TextMeasurer {
  public:
    CharacterRangeMeasurer(FontHandle font, const StringFormat& format)
        : font_(std::move(font)), format_(format) {}
    gfx::SizeF Measure(std::u16string_view caption, const gfx::RectF& layout) const override;

  private:
    FontHandle font_;
    StringFormat format_;
};

}  // namespace orvane
