// Window procedures bound to an object, window style words and layered outlines.
#pragma once

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// A procedure that calls the method for the object; it lives until the runtime is unloaded. Null
// for a null method.
const OrvWindowProc* MakeWindowProc(OrvWord object, OrvWindowMethodFn method);
void FreeWindowProcs();

void SetWindowStyle(OrvWord window, uint32_t bits, bool extended);
void ClearWindowStyle(OrvWord window, uint32_t bits, bool extended);
bool HasWindowStyle(OrvWord window, uint32_t bits, bool extended);
// The layered window's outline: the region's shape (the window's per-pixel alpha does the rest).
void SetLayeredRegion(OrvWord window, OrvWord region, OrvWord alpha);

}  // namespace orvane::runtime
