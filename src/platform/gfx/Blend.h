// Pixel transfers between premultiplied surfaces: copies, nearest-neighbour stretches, alpha blends
// with a constant alpha (with or without the source's own alpha), and colour-keyed copies.
//
// Rectangles are clipped to both surfaces, and to `clip` (destination pixels) when one is given. Where a
// routine allows negative extents, an extent n < 0 covers x, x - 1, ..., x + n + 1 (the picture is mirrored
// along that axis). A stretch samples the source pixel whose centre is nearest: destination index i of D
// reads source index (2i + 1) * S / (2D) of S.
#pragma once

#include <cstdint>

#include "platform/gfx/Color.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"

namespace orvane::gfx {

// One destination pixel of a "source over" blend: the source scaled by the constant alpha, then
// composed over the destination by its own (scaled) alpha. Both premultiplied.
constexpr Argb BlendOverPixel(Argb dst, Argb src, unsigned constantAlpha) {
    unsigned sa = Mul255(AlphaOf(src), constantAlpha);
    unsigned keep = 255 - sa;
    auto ch = [&](unsigned s, unsigned d) {
        unsigned v = Mul255(s, constantAlpha) + Mul255(d, keep);
        return v > 255 ? 255u : v;
    };
    return MakeArgb(ch(AlphaOf(src), AlphaOf(dst)), ch(RedOf(src), RedOf(dst)),
                    ch(GreenOf(src), GreenOf(dst)), ch(BlueOf(src), BlueOf(dst)));
}

// One destination pixel of a constant-alpha blend that ignores the source's alpha: every channel,
// alpha included, moves from the destination toward the source by constantAlpha / 255.
constexpr Argb CrossFadePixel(Argb dst, Argb src, unsigned constantAlpha) {
    unsigned keep = 255 - constantAlpha;
    auto ch = [&](unsigned s, unsigned d) { return Mul255(s, constantAlpha) + Mul255(d, keep); };
    return MakeArgb(ch(AlphaOf(src), AlphaOf(dst)), ch(RedOf(src), RedOf(dst)),
                    ch(GreenOf(src), GreenOf(dst)), ch(BlueOf(src), BlueOf(dst)));
}

// 1:1 copy of srcRect to `at` (pixels replaced). The source may be the destination itself.
void CopyPixels(Surface& dst, Point at, const Surface& src, const Rect& srcRect,
                const Region* clip = nullptr);

// Nearest-neighbour copy of srcRect onto dstRect; negative extents mirror.
void StretchPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                   const Region* clip = nullptr);

// Blends srcRect onto dstRect (stretched nearest-neighbour when the sizes differ). With
// `perPixelAlpha` the source's alpha counts (BlendOverPixel), without it only the constant alpha
// (CrossFadePixel). False, drawing nothing, when an extent is negative or srcRect is not inside the
// source surface.
bool AlphaBlendPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                      unsigned constantAlpha, bool perPixelAlpha, const Region* clip = nullptr);

// AlphaBlendPixels with the source's alpha, 1:1, except that each pixel goes over the backdrop's
// pixel at the same place (a surface of the destination's size, not the destination itself) and
// replaces the destination's: one pass instead of a copy of the backdrop and a blend. False,
// drawing nothing, when the sizes differ or srcRect is not inside the source.
bool BlendOverBackdrop(Surface& dst, const Rect& dstRect, const Surface& backdrop, const Surface& src,
                       const Rect& srcRect, unsigned constantAlpha, const Region* clip = nullptr);

// BlendOverBackdrop over a backdrop whose every pixel is `backdrop`, without a surface of it.
bool BlendOverColor(Surface& dst, const Rect& dstRect, Argb backdrop, const Surface& src, const Rect& srcRect,
                    unsigned constantAlpha, const Region* clip = nullptr);

// Every pixel of `dst` (inside `clip` when given) replaced by `premultiplied`.
void FillPixels(Surface& dst, Argb premultiplied, const Region* clip = nullptr);

// Nearest-neighbour copy of srcRect onto dstRect that skips source pixels whose colour (alpha
// ignored) is `transparentRgb` (0x00RRGGBB). False for negative extents.
bool TransparentCopyPixels(Surface& dst, const Rect& dstRect, const Surface& src, const Rect& srcRect,
                           Argb transparentRgb, const Region* clip = nullptr);

}  // namespace orvane::gfx
