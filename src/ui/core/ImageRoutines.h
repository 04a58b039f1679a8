// The picture routines the toolkit draws with: decoding a picture from file bytes into a
// premultiplied surface, drawing one scaled with a constant alpha, and copying an area.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include "platform/gdiplus/Handles.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Painter.h"
#include "platform/gfx/Region.h"
#include "platform/gfx/Surface.h"
#include "platform/winsys/Ids.h"

namespace orvane {

// Pictures from outside the program are refused beyond this side.
inline constexpr int kMaxPictureSide = 4096;

// Any format the drawing layer decodes (the first frame of an animation); none for empty bytes,
// bytes that are no picture, or a picture larger than kMaxPictureSide either way.
std::optional<gfx::Surface> LoadImageFromBytes(std::span<const std::uint8_t> bytes);

// Draws the whole image scaled into `rect` at alpha / 255 (none or 255: opaque). Scaling down
// filters over every source pixel it covers, so small icons made from large pictures do not
// alias.
void DrawImageAlpha(gfx::Surface& target, const gfx::Surface& image, const gfx::RectF& rect,
                    std::optional<unsigned> alpha = std::nullopt);

// Draws `source` (image pixels; fractions allowed) of the image onto `dest` at alpha / 255. The
// source area is read in place (a sub-surface, no copy) and its own edge pixels repeat outward,
// so neighbouring atlas areas never bleed in. Negative destination extents mirror; zero ones
// draw nothing.
void DrawImageRect(gfx::Surface& target, const gfx::Surface& image, const gfx::RectF& source,
                   const gfx::RectF& dest, unsigned alpha = 255, const gfx::Region* clip = nullptr);

// A copy of an area (clipped to the image); none when nothing of it lies in the image.
std::optional<gfx::Surface> CloneImageArea(const gfx::Surface& image, std::optional<int> x = std::nullopt,
                                           std::optional<int> y = std::nullopt,
                                           std::optional<int> width = std::nullopt,
                                           std::optional<int> height = std::nullopt);

// An icon (alpha kept) or a GDI bitmap (as 32-bit) through the runtime's conversions; none when
// the runtime has no conversion or the handle names nothing.
std::optional<gfx::Surface> BitmapFromIcon(winsys::IconId icon);
std::optional<gfx::Surface> BitmapFromHBitmap(gdiplus::Handle bitmap);

}  // namespace orvane
