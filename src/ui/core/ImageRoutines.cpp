/*
 * Pictures as premultiplied cairo-backed surfaces: decoding file bytes under size limits, drawing
 * a whole image or an area of one scaled and faded onto a target, copying an area, and taking over
 * bitmaps made by the GDI+ runtime. Each drawing routine flushes the surfaces before cairo touches
 * them and marks the target dirty after, so buffered and direct pixel access stay in step. Each
 * call makes and destroys its own cairo context, so no drawing state carries between calls.
 */
#include "ui/core/ImageRoutines.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "platform/gdiplus/Image.h"
#include "platform/gfx/ArgbImage.h"
#include "platform/gfx/Blend.h"
#include "platform/gfx/ImageCodec.h"
#include "ui/core/RuntimeBridge.h"

namespace orvane {

std::optional<gfx::Surface> LoadImageFromBytes(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return std::nullopt;
    gfx::DecodeLimits limits;
    // The limits make the decoder itself refuse oversized pictures; maxPixels is the side squared,
    // 4096 × 4096 = 16,777,216, and only one frame is decoded.
    limits.maxSide = kMaxPictureSide;
    limits.maxPixels = std::int64_t(kMaxPictureSide) * kMaxPictureSide;
    limits.maxFrames = 1;
    gfx::DecodeResult decoded = gfx::DecodeImage(bytes, limits);
    if (!decoded.ok() || decoded.image.frames.empty()) return std::nullopt;
    gfx::Surface surface = gfx::ToSurface(decoded.image.frames.front().image);
    if (surface.empty()) return std::nullopt;
    return surface;
}

void DrawImageAlpha(gfx::Surface& target, const gfx::Surface& image, const gfx::RectF& rect,
                    std::optional<unsigned> alpha) {
    // A non-finite or zero-sized rectangle would give a degenerate or infinite scale below, so
    // nothing is drawn.
    if (image.empty() || !rect.IsFinite() || rect.width == 0 || rect.height == 0) return;
    const unsigned a = alpha.value_or(255);
    if (a == 0) return;
    target.Flush();
    image.Flush();
    cairo_t* cr = cairo_create(target.cairo());
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_clip(cr);
    cairo_translate(cr, rect.x, rect.y);
    // Maps image pixels onto the rectangle: a 64×64 image into a 16×16 rect scales by 0.25 each
    // way; the clip was set before, in device space.
    cairo_scale(cr, rect.width / image.width(), rect.height / image.height());
    cairo_set_source_surface(cr, image.cairo(), 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // GOOD filters with a box over the source when shrinking; PAD keeps the edges from fading.
    cairo_pattern_set_filter(pattern, CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    // Alpha 128 paints at 128 / 255 ≈ 0.502; values of 255 and above count as opaque.
    if (a >= 255)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, a / 255.0);
    cairo_destroy(cr);
    target.MarkDirty();
}

void DrawImageRect(gfx::Surface& target, const gfx::Surface& image, const gfx::RectF& source,
                   const gfx::RectF& dest, unsigned alpha, const gfx::Region* clip) {
    if (image.empty() || !source.IsFinite() || !dest.IsFinite() || alpha == 0) return;
    if (source.width <= 0 || source.height <= 0 || dest.width == 0 || dest.height == 0) return;
    const gfx::Rect whole = image.bounds();
    // The source is clamped to the image: x = -5, width 20 on a 10-wide image gives sx = 0 and sw
    // = min(15, 10) − 0 = 10.
    const double sx = std::max<double>(source.x, 0), sy = std::max<double>(source.y, 0);
    const double sw = std::min<double>(source.x + source.width, whole.width) - sx;
    const double sh = std::min<double>(source.y + source.height, whole.height) - sy;
    if (sw <= 0 || sh <= 0) return;
    image.Flush();
    target.Flush();
    // The sub-surface reads the image's own pixels, so the image is flushed first and the
    // sub-surface is destroyed only after painting.
    cairo_surface_t* area = cairo_surface_create_for_rectangle(image.cairo(), sx, sy, sw, sh);
    cairo_t* cr = cairo_create(target.cairo());
    if (clip) {
        // All clip rectangles go into one path, so the clip is their union; the destination clip
        // below then narrows it.
        for (const gfx::Rect& r : clip->Rects()) cairo_rectangle(cr, r.x, r.y, r.width, r.height);
        cairo_clip(cr);
    }
    // The destination, in either orientation.
    const double left = std::min<double>(dest.x, dest.x + dest.width);
    const double top = std::min<double>(dest.y, dest.y + dest.height);
    cairo_rectangle(cr, left, top, std::abs(dest.width), std::abs(dest.height));
    cairo_clip(cr);
    // Translating to dest.x and scaling by a negative width flips the picture about that edge:
    // dest.x 100 with width -50 covers 50 to 100.
    cairo_translate(cr, dest.x, dest.y);
    cairo_scale(cr, dest.width / sw, dest.height / sh);
    cairo_set_source_surface(cr, area, 0, 0);
    cairo_pattern_t* pattern = cairo_get_source(cr);
    // When the destination matches the clamped source size within 1e-6, nearest sampling keeps
    // pixels exact; any real scaling uses GOOD.
    const bool natural =
        std::abs(std::abs(dest.width) - sw) < 1e-6 && std::abs(std::abs(dest.height) - sh) < 1e-6;
    cairo_pattern_set_filter(pattern, natural ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
    if (alpha >= 255)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha / 255.0);
    cairo_destroy(cr);
    cairo_surface_destroy(area);
    target.MarkDirty();
}

std::optional<gfx::Surface> CloneImageArea(const gfx::Surface& image, std::optional<int> x,
                                           std::optional<int> y, std::optional<int> width,
                                           std::optional<int> height) {
    const gfx::Rect wanted{x.value_or(0), y.value_or(0), width.value_or(image.width()),
                           height.value_or(image.height())};
    const gfx::Rect area = wanted.Intersected(image.bounds());
    if (area.IsEmpty()) return std::nullopt;
    auto copy = gfx::Surface::Create(area.width, area.height);
    if (!copy) return std::nullopt;
    image.Flush();
    gfx::CopyPixels(*copy, {0, 0}, image, area);
    return copy;
}

namespace {

// The pixels of a bitmap the runtime made, premultiplied into a surface; the bitmap is disposed.
std::optional<gfx::Surface> TakeRuntimeBitmap(gdiplus::Handle bitmap) {
    if (!bitmap) return std::nullopt;
    std::optional<gfx::Surface> surface;
    std::uint32_t width = 0, height = 0;
    // The surface is made only when GDI+ reports both sizes; otherwise it stays empty and is reset
    // below.
    if (gdiplus::GdipGetImageWidth(bitmap, &width) == gdiplus::Status::kOk &&
        gdiplus::GdipGetImageHeight(bitmap, &height) == gdiplus::Status::kOk)
        surface = gfx::Surface::Create(int(width), int(height));
    if (surface && !surface->empty()) {
        const gdiplus::Rect area{0, 0, surface->width(), surface->height()};
        gdiplus::BitmapData data;
        data.stride = surface->stride();
        data.scan0 = surface->Row(0);
        // In user-input-buffer mode GDI+ writes the locked pixels, converted to premultiplied
        // 32-bit ARGB, straight into the surface's rows at its stride.
        const std::uint32_t mode = gdiplus::kImageLockModeRead | gdiplus::kImageLockModeUserInputBuf;
        if (gdiplus::GdipBitmapLockBits(bitmap, &area, mode, gdiplus::kPixelFormat32bppPArgb, &data) ==
            gdiplus::Status::kOk) {
            gdiplus::GdipBitmapUnlockBits(bitmap, &data);
            surface->MarkDirty();
        } else {
            surface.reset();
        }
    } else {
        surface.reset();
    }
    // The bitmap is disposed on every path, whether or not its pixels were taken.
    gdiplus::GdipDisposeImage(bitmap);
    return surface;
}

}  // namespace

std::optional<gfx::Surface> BitmapFromIcon(winsys::IconId icon) {
    return TakeRuntimeBitmap(DllBitmapFromIcon(icon));
}

std::optional<gfx::Surface> BitmapFromHBitmap(gdiplus::Handle bitmap) {
    return TakeRuntimeBitmap(DllBitmapFromHBitmap(bitmap));
}

}  // namespace orvane
