// The scroll bar's parts of the default theme: arrows, thumbs and tracks for both orientations,
// right of the message strip (x 370 to 399, y 0 to 89).
#pragma once

#include <cairo.h>

namespace orvane::themepack {

void DrawScrollBarParts(cairo_t* cr);

}  // namespace orvane::themepack
