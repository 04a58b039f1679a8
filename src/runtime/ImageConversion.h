// Icons and GDI bitmaps turned into 32-bit bitmaps of the drawing layer, alpha kept.
#pragma once

#include <cstdint>
#include <vector>

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// Premultiplied to straight ARGB, in place.
void Unpremultiply(std::vector<uint32_t>& pixels);

// A new bitmap owned by the caller; 0 for an unknown handle or without the program's services.
OrvWord BitmapFromIcon(OrvWord icon);
OrvWord BitmapFromHBitmap(OrvWord bitmap);

}  // namespace orvane::runtime
