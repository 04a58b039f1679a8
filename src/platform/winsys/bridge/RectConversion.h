// The one crossing between the two rectangle types. The toolkit and the drawing layer measure with
// gfx::Rect {x, y, width, height}; the window system keeps winsys::Rect {left, top, right, bottom}
// (right and bottom just outside) at its own interface. Code that holds one and needs the other
// converts here, so the two never mix inside the toolkit.
#pragma once

#include "platform/gfx/Geometry.h"
#include "platform/winsys/Geometry.h"

namespace orvane::winsys {

inline gfx::Rect ToGfxRect(const Rect& rect) {
    return {rect.left, rect.top, rect.Width(), rect.Height()};
}

inline Rect ToWinsysRect(const gfx::Rect& rect) {
    return {rect.x, rect.y, rect.right(), rect.bottom()};
}

}  // namespace orvane::winsys
