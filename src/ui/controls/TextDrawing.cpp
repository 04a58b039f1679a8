/*
 * Measures and draws control texts on the drawing layer, with the toolkit's default font used when
 * none is given. Plain drawing lays the UTF-16 text out as UTF-8 and clips it to the rect, to
 * whole lines and to the painter's clip. The runtime path hands the text to the runtime's entry
 * once for each clip rectangle and falls back to plain drawing when no entry exists. The glow path
 * draws the text five times into an offscreen surface, shrinks that picture and stretches it back
 * behind the text. DrawTextWithEffect draws the effect first and then the text.
 */
#include "ui/controls/TextDrawing.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <limits>
#include <memory>
#include <string>

#include "platform/text/Encoding.h"
#include "ui/controls/Colours.h"
#include "ui/core/ImageRoutines.h"
#include "ui/core/RuntimeBridge.h"
#include "ui/core/Toolkit.h"

namespace orvane {

namespace {

// An empty rect results both when the rects do not overlap and when they only touch.
gfx::RectF IntersectF(const gfx::RectF& a, const gfx::RectF& b) {
    const float left = std::max(a.x, b.x), top = std::max(a.y, b.y);
    const float right = std::min(a.x + a.width, b.x + b.width),
                bottom = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

// Negative sizes are clamped to 0, so the layout box is never negative.
gfx::SizeF LayoutBox(const gfx::RectF& rect) {
    return {std::max(rect.width, 0.0f), std::max(rect.height, 0.0f)};
}

}  // namespace

FontHandle FontOrDefault(const FontHandle& font) {
    // The default font may itself be empty, so callers still check the result.
    return font ? font : Toolkit().toolkitFont.Get();
}

FontHandle CloneFont(const FontHandle& font) {
    // The Font is copied into a new shared handle. An empty handle stays empty.
    return font ? std::make_shared<const Font>(*font) : FontHandle{};
}

FontHandle CloneDefaultFont() {
    return CloneFont(Toolkit().toolkitFont.Get());
}

std::optional<gfx::RectF> MeasureString(std::u16string_view text, const FontHandle& font,
                                        const StringFormat& format, const gfx::RectF& layout) {
    const FontHandle used = FontOrDefault(font);
    if (!used) return std::nullopt;
    gfx::TextLayout laidOut(used->Description(), text::Utf16ToUtf8(text), ToTextFormat(format),
                            LayoutBox(layout));
    const gfx::RectF box = laidOut.TextRect();
    // The laid-out box is relative to the layout's origin, so it is shifted by that origin. A
    // layout at (10, 20) with a box at (2, 3, 50, 14) gives (12, 23, 50, 14).
    return gfx::RectF{layout.x + box.x, layout.y + box.y, box.width, box.height};
}

float GetFontHeight(const FontHandle& font) {
    return font ? gfx::MeasureFont(font->Description()).lineHeight : 0.0f;
}

void DrawStringPlain(gfx::Painter& painter, const gfx::RectF& rect, std::u16string_view text,
                     const FontHandle& font, gfx::Argb color, const StringFormat& format) {
    const FontHandle used = FontOrDefault(font);
    // Nothing is drawn without a font, for empty text, for a fully transparent colour or for a
    // non-finite rect.
    if (!used || text.empty() || gfx::AlphaOf(color) == 0 || !rect.IsFinite()) return;
    gfx::TextLayout layout(used->Description(), text::Utf16ToUtf8(text), ToTextFormat(format),
                           LayoutBox(rect));

    constexpr float kUnbounded = 1e7f;
    // With no-clip the area spans ±1e7, so only the painter's clip and the line limit cut the
    // text.
    gfx::RectF area = (format.flags & kFormatNoClip)
                          ? gfx::RectF{-kUnbounded, -kUnbounded, 2 * kUnbounded, 2 * kUnbounded}
                          : rect;
    // Only whole lines: what the last line that fits leaves below it is cut off.
    if ((format.flags & kFormatLineLimit) && rect.height > 0 && layout.LineCount() > 0) {
        const gfx::RectF box = layout.TextRect();
        // The line height is the text box's height averaged over its lines. With a rect 40 high
        // and a box 45 high over 3 lines, each line is 15, two lines fit, and the area is cut to
        // 30 pixels from the text's top.
        const float lineHeight = box.height / static_cast<float>(layout.LineCount());
        const int whole = lineHeight > 0 ? static_cast<int>(std::floor(rect.height / lineHeight)) : 0;
        if (whole < layout.LineCount()) {
            const float top = rect.y + box.y;
            area = IntersectF(area, {area.x, top, area.width, whole * lineHeight});
        }
    }
    area = IntersectF(area, gfx::RectF::From(painter.ClipBounds()));
    if (area.width <= 0 || area.height <= 0) return;
    // A separate painter on the same target carries this clip, so the caller's painter keeps its
    // own.
    gfx::Painter clipped(painter.target());
    clipped.SetClip(area);
    clipped.DrawText(layout, {rect.x, rect.y}, color);
}

void DllDrawText(gfx::Painter& painter, std::u16string_view text, int x, int y, int width, int height,
                 const FontHandle& font, gfx::Argb color, const StringFormat& format) {
    // The runtime's entry comes from the cached export and is null when no runtime is loaded. In
    // that case the text is drawn in the plain way.
    const auto entry = reinterpret_cast<OrvDrawTextFn>(CachedUiDllExport<9>());
    const gfx::RectF rect{float(x), float(y), float(width), float(height)};
    if (!entry) {
        DrawStringPlain(painter, rect, text, font, color, format);
        return;
    }
    const FontHandle used = FontOrDefault(font);
    if (!used || text.empty()) return;
    const gfx::FontSpec described = used->Description();
    // Only the low four style bits go to the runtime.
    const OrvFont runtimeFont{described.family.c_str(), described.pixelSize, used->style & 15};
    const OrvStringFormat runtimeFormat = ToRuntimeFormat(format);
    // The owned copy gives the runtime a zero-terminated text, which a string view need not have.
    const std::u16string terminated(text);
    gfx::Surface& target = painter.target();
    // The surface is flushed before its pixel memory is handed out, and it is marked dirty after
    // the runtime has written into it.
    target.Flush();
    // The runtime draws on a bare canvas and knows no clip: it is handed each rectangle of the paint's
    // clip as a canvas of its own, with the text's box moved to match.
    for (const gfx::Rect& part : painter.ClipRegion().Rects()) {
        // Each canvas starts at the clip part's first pixel, at 4 bytes per pixel. It keeps the
        // surface's stride, so its rows step over the full surface width.
        OrvCanvas canvas{
            reinterpret_cast<uint32_t*>(target.data() + std::ptrdiff_t(part.y) * target.stride() +
                                        std::ptrdiff_t(part.x) * 4),
            part.width, part.height, target.stride()};
        entry(reinterpret_cast<OrvWord>(&canvas), reinterpret_cast<const uint16_t*>(terminated.c_str()),
              rect.x - float(part.x), rect.y - float(part.y), rect.width, rect.height,
              reinterpret_cast<OrvWord>(&runtimeFont), color, reinterpret_cast<OrvWord>(&runtimeFormat));
    }
    target.MarkDirty();
}

gfx::Argb DefaultEffectColour(gfx::Argb textColor) {
    return IsDarkOpaqueColour(textColor) ? gfx::MakeArgb(85, 255, 255, 255) : gfx::MakeArgb(75, 0, 0, 0);
}

void DrawTextWithEffect(gfx::Painter& painter, const gfx::RectF& rect, std::u16string_view text,
                        const FontHandle& font, gfx::Argb color, const StringFormat& format,
                        std::int32_t effect, gfx::Argb effectColor, std::int32_t renderingHint) {
    // An effect colour of 0 means it is chosen from the text colour.
    if (effectColor == 0) effectColor = DefaultEffectColour(color);
    // Glow and outline use the same routine and differ only in the shrink factor, 3 or 1.
    if (effect == kTextEffectGlow) DrawTextGlow(painter, rect, text, font, format, effectColor, 3.0f);
    if (effect == kTextEffectOutline) DrawTextGlow(painter, rect, text, font, format, effectColor, 1.0f);
    // Under this hint the rect is truncated to whole pixels and an opaque colour keeps alpha 255.
    if (renderingHint == kHintClearTypeGridFit) {
        DllDrawText(painter, text, static_cast<int>(rect.x), static_cast<int>(rect.y),
                    static_cast<int>(rect.width), static_cast<int>(rect.height), font, color, format);
        return;
    }
    // Only the alpha byte changes, so 0xFF336699 becomes 0xFE336699.
    if (gfx::AlphaOf(color) == 255) color = (color & 0x00FFFFFF) | 0xFE000000;
    DrawStringPlain(painter, rect, text, font, color, format);
}

GlowSizes GlowBitmapSizes(const gfx::RectF& rect, float factor) {
    // A factor that would not shrink (or is no number) keeps the first picture's size.
    if (!(factor >= 1.0f) || !std::isfinite(factor)) factor = 1.0f;
    const auto truncated = [](double value) {
        // Values below 1 (and NaN) give 0. Other values are truncated and capped at the largest
        // surface side.
        if (!(value >= 1.0)) return 0;
        return static_cast<int>(std::min(value, double(gfx::kMaxSurfaceSide)));
    };
    // For a 100 x 20 rect with factor 3, the first picture is 107 x 27 and the second is 35 x 9.
    const double width = double(rect.width) + 7, height = double(rect.height) + 7;
    return {{truncated(width), truncated(height)}, {truncated(width / factor), truncated(height / factor)}};
}

void DrawTextGlow(gfx::Painter& painter, const gfx::RectF& rect, std::u16string_view text,
                  const FontHandle& font, const StringFormat& format, gfx::Argb color, float factor) {
    if (!rect.IsFinite() || text.empty()) return;
    const GlowSizes sizes = GlowBitmapSizes(rect, factor);
    // A zero side in the shrunk picture, or a surface that cannot be created, draws nothing.
    if (sizes.second.width == 0 || sizes.second.height == 0) return;
    std::optional<gfx::Surface> first = gfx::Surface::Create(sizes.first.width, sizes.first.height);
    std::optional<gfx::Surface> second = gfx::Surface::Create(sizes.second.width, sizes.second.height);
    if (!first || !second) return;
    {
        gfx::Painter copies(*first);
        copies.SetAntialias(true);
        // The text at (4, 4) and its four neighbours one pixel away.
        constexpr std::array<gfx::PointF, 5> kOffsets = {{{5, 4}, {3, 4}, {4, 3}, {4, 5}, {4, 4}}};
        for (const gfx::PointF offset : kOffsets)
            DrawStringPlain(copies, {offset.x, offset.y, rect.width, rect.height}, text, font, color, format);
    }
    // The five-copy picture is drawn into the whole of the smaller surface.
    DrawImageAlpha(*second, *first, gfx::RectF::From(second->bounds()));
    // The destination grows by 4 to the left and top, matching the copies' (4, 4) origin, so the
    // centre copy lines up with the real text. With factor 1 the picture keeps its size.
    painter.DrawSurface(*second, gfx::RectF::From(second->bounds()),
                        {rect.x - 4, rect.y - 4, rect.width + 7, rect.height + 7});
}

}  // namespace orvane
