// The combo box's parts of the default theme: four faces inside a soft drop shadow, the drop
// button's three faces and the two arrows, in the free columns x 222 to 265 and 322 to 363 above
// the caption-button rows.
#pragma once

#include <cairo.h>

namespace orvane::themepack {

void DrawComboBoxParts(cairo_t* cr);

}  // namespace orvane::themepack
