// Whole rows of "source over" blends with a constant alpha: the step every composition repeats for
// each control over the window, so it uses the widest vector unit the processor has. Every
// routine gives exactly BlendOverPixel's result for each pixel.
#pragma once

#include "platform/gfx/Color.h"

namespace orvane::gfx {

// out[i] = BlendOverPixel(out[i], in[i], constantAlpha) for i < count; constantAlpha <= 255.
void BlendOverRow(Argb* out, const Argb* in, int count, unsigned constantAlpha);

// The plain per-pixel form, for processors without the vector unit (and to check it against).
void BlendOverRowScalar(Argb* out, const Argb* in, int count, unsigned constantAlpha);

// The vector form; false (nothing done) when the processor lacks it.
bool BlendOverRowVector(Argb* out, const Argb* in, int count, unsigned constantAlpha);

}  // namespace orvane::gfx
