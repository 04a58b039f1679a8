// Whole rows of "source over" blends with a constant alpha: the step every composition repeats for
// each control over the window, so it uses the widest vector unit the processor has. Every
// routine gives exactly BlendOverPixel's result for each pixel.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/gfx/Color.h"
#include "platform/process/VectorUnits.h"

namespace orvane::gfx {

// The ways a row can be blended: every unit up to AVX-512.
using process::AvailableVectorUnits;
using process::VectorUnit;

// out[i] = BlendOverPixel(under[i], in[i], constantAlpha) for i < count; constantAlpha <= 255.
// `under` is `out` itself (blending in place) or a row that does not overlap it.
void BlendOverRow(Argb* out, const Argb* under, const Argb* in, int count, unsigned constantAlpha);

// The same with a chosen unit (to check one against another); false, nothing done, when the
// processor lacks it.
bool BlendOverRowWith(VectorUnit unit, Argb* out, const Argb* under, const Argb* in, int count,
                      unsigned constantAlpha);

// Rows of pixels: the first row and the distance from one row to the next, in pixels.
template <typename Pixel>
struct RowsOf {
    Pixel* first = nullptr;
    std::ptrdiff_t stride = 0;
    Pixel* Row(int y) const { return first + y * stride; }
};

// BlendOverRow for `height` rows of `count` pixels; `under` is `out` itself (the same rows) or
// rows that do not overlap it.
void BlendOverRows(RowsOf<Argb> out, RowsOf<const Argb> under, RowsOf<const Argb> in, int count, int height,
                   unsigned constantAlpha);

bool BlendOverRowsWith(VectorUnit unit, RowsOf<Argb> out, RowsOf<const Argb> under, RowsOf<const Argb> in,
                       int count, int height, unsigned constantAlpha);

}  // namespace orvane::gfx
