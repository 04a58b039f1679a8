// Composition of a window's controls into its back buffer: each visible control's canvas is
// blended over what lies below it with the control's alpha, in tree order (a control, then its
// descendants, then its next sibling).
#pragma once

#include "platform/gfx/Geometry.h"

namespace orvane {

class UiWindow;
class UiControl;

// Composes `first` and its following siblings (through `last` when given) with their
// descendants. `clip` is in the coordinates of these siblings' parent, whose origin lies at
// (offsetX, offsetY) in the window.
void ComposeControls(UiWindow& window, const gfx::Rect& clip, int offsetX, int offsetY, UiControl* first,
                     UiControl* last = nullptr);

}  // namespace orvane
