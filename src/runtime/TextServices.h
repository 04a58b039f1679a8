// The text services of the Edit control (its windowless edit engine).
#pragma once

#include "runtime/OrvaneRuntime.h"

namespace orvane::runtime {

// Fills both words and answers true when a text host was made for the control.
bool CreateTextHost(OrvWord control, OrvWord* textHost, OrvWord* textServices);
void ReleaseTextHost(OrvWord textHost, OrvWord textServices);

}  // namespace orvane::runtime
