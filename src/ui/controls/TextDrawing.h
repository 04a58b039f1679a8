// Measuring and drawing the controls' texts: plain, through the runtime's text entry, and with a
// glow or outline behind them.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "ui/controls/StringFormat.h"
#include "ui/core/Fonts.h"

namespace orvane {

inline constexpr std::int32_t kTextEffectGlow = 3;
inline constexpr std::int32_t kTextEffectOutline = 4;
// The text-rendering hint under which texts go through the runtime's entry.
inline constexpr std::int32_t kHintClearTypeGridFit = 5;

// The font a text is drawn with: the given one, else the toolkit's default.
FontHandle FontOrDefault(const FontHandle& font);
// A copy of a font, owned by the caller.
FontHandle CloneFont(const FontHandle& font);
FontHandle CloneDefaultFont();

// Where the whole text lies when laid out in `layout`; none without a font.
std::optional<gfx::RectF> MeasureString(std::u16string_view text, const FontHandle& font,
                                        const StringFormat& format, const gfx::RectF& layout);
// The distance between two lines of the font; 0 without one.
float GetFontHeight(const FontHandle& font);

// The text in `rect` with the drawing layer: clipped to the rect unless the format says no clip,
// only whole lines with the line limit. `color` is straight ARGB.
void DrawStringPlain(gfx::Painter& painter, const gfx::RectF& rect, std::u16string_view text,
                     const FontHandle& font, gfx::Argb color, const StringFormat& format);
// The text through the runtime's text entry (whole pixels); the drawing layer's form when no
// runtime is loaded.
void DllDrawText(gfx::Painter& painter, std::u16string_view text, int x, int y, int width, int height,
                 const FontHandle& font, gfx::Argb color, const StringFormat& format);

// The glow or outline colour chosen for a text colour: white at alpha 85 behind dark opaque
// text, black at alpha 75 otherwise.
gfx::Argb DefaultEffectColour(gfx::Argb textColor);

// The effect (glow 3, outline 4, anything else none) and then the text. Under the ClearType
// hint the text goes through the runtime's entry; otherwise an opaque colour is drawn at alpha
// 254.
void DrawTextWithEffect(gfx::Painter& painter, const gfx::RectF& rect, std::u16string_view text,
                        const FontHandle& font, gfx::Argb color, const StringFormat& format,
                        std::int32_t effect = 0, gfx::Argb effectColor = 0, std::int32_t renderingHint = 0);

// The two pictures of a glow: the text drawn five times at its size plus 7, and that shrunk by
// the factor. Empty sizes draw nothing.
struct GlowSizes {
    gfx::Size first;
    gfx::Size second;
};
GlowSizes GlowBitmapSizes(const gfx::RectF& rect, float factor);
// The glow (factor 3, soft) or outline (factor 1, crisp) picture behind a text, stretched back
// over the text's rect grown by 4 to the left and top and 3 to the right and bottom.
void DrawTextGlow(gfx::Painter& painter, const gfx::RectF& rect, std::u16string_view text,
                  const FontHandle& font, const StringFormat& format, gfx::Argb color, float factor = 3.0f);

}  // namespace orvane
