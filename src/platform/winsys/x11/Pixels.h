// Pixel work of presentation without a compositing manager: flattening premultiplied pixels
// over an opaque backdrop, and the outline of a translucent picture.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/process/VectorUnits.h"
#include "platform/winsys/Backend.h"
#include "platform/winsys/x11/UploadPlan.h"

namespace orvane::winsys::x11 {

// The backdrop translucent windows are flattened over when nothing composes them.
inline constexpr std::uint32_t kBackdrop = 0xFFFFFFFF;
// Pixels at least this opaque belong to a translucent window's outline; fainter ones (its
// shadow) are left out.
inline constexpr std::uint32_t kOutlineAlpha = 0x80;

// Copies `area` of the view into `target` (same coordinates, `targetStride` pixels per row):
// unchanged, or flattened over the opaque backdrop.
void CopyPixels(const PixelView& view, const Rect& area, std::uint32_t* target, int targetStride,
                bool flatten);

// A stretch of pixels of one alpha, in a picture's row-major order.
struct AlphaRun {
    std::uint32_t length;
    std::uint8_t alpha;
};

// Flattens the whole view into `target` as CopyPixels does, reading its alpha as runs and the
// flattened tiles' values (for PlanUpload) meanwhile; whether the runs undo the flattening (see
// Unflatten): no colour is above its pixel's alpha, and the runs are at most `maxRuns`.
bool FlattenReadingAlpha(const PixelView& view, std::uint32_t* target, int targetStride,
                         std::vector<AlphaRun>& runs, std::size_t maxRuns, PlainTiles& tiles);

// The ways FlattenReadingAlpha can run: it takes the widest this processor has, up to AVX2.
using FlattenUnit = process::VectorUnit;
inline constexpr FlattenUnit kWidestFlattenUnit = FlattenUnit::kAvx2;
// The units this processor runs up to AVX2, narrowest first (kScalar always).
std::vector<FlattenUnit> AvailableFlattenUnits();
// FlattenReadingAlpha with a chosen unit (to check one against another); nothing done when the
// processor lacks it.
std::optional<bool> FlattenReadingAlphaWith(FlattenUnit unit, const PixelView& view, std::uint32_t* target,
                                            int targetStride, std::vector<AlphaRun>& runs,
                                            std::size_t maxRuns, PlainTiles& tiles);

// What FlattenReadingAlpha reads and returns, without writing the flattened pixels anywhere: for
// a picture that mostly goes as fills, whose pixels are then written only where they are sent.
bool ReadAlpha(const PixelView& view, std::vector<AlphaRun>& runs, std::size_t maxRuns, PlainTiles& tiles);
// ReadAlpha with a chosen unit, as FlattenReadingAlphaWith.
std::optional<bool> ReadAlphaWith(FlattenUnit unit, const PixelView& view, std::vector<AlphaRun>& runs,
                                  std::size_t maxRuns, PlainTiles& tiles);

// Writes each fill's pixel into its rectangle of `target`.
void FillPlain(const std::vector<PlainFill>& fills, std::uint32_t* target, int targetStride);

// Undoes CopyPixels' flattening of `width` x `height` pixels with their alpha runs into `target`
// (stride: `width`). Over white, a colour at most its alpha gains exactly the pixel's
// transparency, so taking it away gives the pixel back.
void Unflatten(const std::uint32_t* flat, int flatStride, const std::vector<AlphaRun>& runs, int width,
               int height, std::uint32_t* target);

// Pixels from new[] (mapped 0) or on huge pages (the mapping's size).
struct PixelsFree {
    std::size_t mapped = 0;
    void operator()(std::uint32_t* pixels) const;
};
using PixelBuffer = std::unique_ptr<std::uint32_t[], PixelsFree>;

// Room for `count` pixels about to be written whole: a window-sized buffer on huge pages, a
// smaller one (or where they cannot be had) from new[] with its pages made in one call.
PixelBuffer AllocatePixels(std::size_t count);

// Makes the whole pages inside a fresh buffer of `size` bytes at `data` writable in one call, for a
// buffer about to be written whole: the system then need not stop the program once per page
// (about 340 times for a window of 800 x 430). Nothing happens where the system cannot.
void PrefaultForWriting(void* data, std::size_t size);

// The pixels of the view at least kOutlineAlpha opaque, as rectangles: runs of each row,
// with equal runs of neighbouring rows merged into one rectangle.
Region OutlineFromAlpha(const PixelView& view);
// The same outline from the alpha runs of a `width` x `height` picture, without its pixels.
Region OutlineFromRuns(const std::vector<AlphaRun>& runs, int width, int height);

}  // namespace orvane::winsys::x11
