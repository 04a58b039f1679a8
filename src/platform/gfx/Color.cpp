#include "platform/gfx/Color.h"

namespace orvane::gfx {

void PremultiplyPixels(std::span<Argb> pixels) {
    for (Argb& p : pixels) p = Premultiply(p);
}

void UnpremultiplyPixels(std::span<Argb> pixels) {
    for (Argb& p : pixels) p = Unpremultiply(p);
}

}  // namespace orvane::gfx
