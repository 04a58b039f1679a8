#include "platform/winsys/x11/ShapeRequests.h"

#include <X11/Xlibint.h>
#include <X11/extensions/shapeproto.h>

namespace orvane::winsys::x11 {

// Xlib's request macros name the connection `dpy`.
void ShapeRequests::SetOutline(Display* dpy, Window window, const std::vector<XRectangle>& rects) const {
    if (!available()) return;
    LockDisplay(dpy);
    xShapeRectanglesReq* req = nullptr;
    GetReq(ShapeRectangles, req);
    req->reqType = static_cast<CARD8>(major_);
    req->shapeReqType = X_ShapeRectangles;
    req->op = ShapeSet;
    req->destKind = ShapeBounding;
    req->ordering = Unsorted;
    req->dest = static_cast<CARD32>(window);
    req->xOff = 0;
    req->yOff = 0;
    // Each rectangle is two 32-bit words; an outline too long for the 16-bit length goes as a big
    // request.
    long words = static_cast<long>(rects.size()) * (sz_xRectangle / 4);
    SetReqLen(req, words, words);
    if (!rects.empty()) Data16(dpy, rects.data(), static_cast<long>(rects.size()) * sz_xRectangle);
    UnlockDisplay(dpy);
    SyncHandle();
}

void ShapeRequests::ClearOutline(Display* dpy, Window window) const {
    if (!available()) return;
    LockDisplay(dpy);
    xShapeMaskReq* req = nullptr;
    GetReq(ShapeMask, req);
    req->reqType = static_cast<CARD8>(major_);
    req->shapeReqType = X_ShapeMask;
    req->op = ShapeSet;
    req->destKind = ShapeBounding;
    req->dest = static_cast<CARD32>(window);
    req->xOff = 0;
    req->yOff = 0;
    req->src = None;
    UnlockDisplay(dpy);
    SyncHandle();
}

}  // namespace orvane::winsys::x11
