// The SHAPE extension's requests a window's outline needs, written with Xlib's interface for
// extension requests. libXext's first use on a connection also asks the server about the Generic
// Event extension, two round trips more before the first frame, for events no window here selects.
#pragma once

#include <X11/Xlib.h>

#include <vector>

namespace orvane::winsys::x11 {

class ShapeRequests {
  public:
    // The extension's request code as the server gave it; 0: the server has none.
    void UseRequestCode(int major) { major_ = major; }
    bool available() const { return major_ != 0; }

    // The window's bounding outline becomes these rectangles, in any order.
    void SetOutline(Display* display, Window window, const std::vector<XRectangle>& rects) const;
    // The window's bounding outline becomes its own rectangle again.
    void ClearOutline(Display* display, Window window) const;

  private:
    int major_ = 0;
};

}  // namespace orvane::winsys::x11
