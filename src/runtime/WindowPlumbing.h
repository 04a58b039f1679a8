// Window procedures bound to an object, window style words and layered outlines.
#pragma once

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// A procedure that calls the method for the object; it lives until the runtime is unloaded. Null
// for a null method.
const OrvWindowProc* MakeWindowProc(OrvWord object, OrvWindowMethodFn method);
void FreeWindowProcs();

// The opening (direction 0) or closing (1) animation of a toolkit window. Effect 3 ramps the
// window's opacity over 200 ms (0 to 1 opening, 1 to 0 closing), the last frame exact; without a
// compositing manager, or with ORVANE_NO_ANIMATIONS=1, it jumps to the end. An opening with any
// other effect shows the window plainly. The values after the effect are kept for the effects
// that use them.
OrvWord AnimateWindow(OrvWord window, OrvWord direction, OrvWord effect, const OrvWord (&values)[8]);

void SetWindowStyle(OrvWord window, uint32_t bits, bool extended);
void ClearWindowStyle(OrvWord window, uint32_t bits, bool extended);
bool HasWindowStyle(OrvWord window, uint32_t bits, bool extended);
// The layered window's outline: the region's shape (the window's per-pixel alpha does the rest).
void SetLayeredRegion(OrvWord window, OrvWord region, OrvWord alpha);

}  // namespace orvane::runtime
