// What the GDI stand-in needs of real windows (styles, rectangles, the window's pixels and the
// layered-window update), filled in by the window system. Without a bridge, or for window 0,
// every window call fails harmlessly.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/gfx/Geometry.h"
#include "platform/gfx/Surface.h"

namespace orvane::gdiplus {

using WindowValue = std::uint64_t;  // the window system's handle value; 0 is no window

class WindowBridge {
  public:
    virtual ~WindowBridge() = default;
    virtual std::optional<std::uint32_t> ExtendedStyle(WindowValue window) = 0;
    virtual bool SetExtendedStyle(WindowValue window, std::uint32_t style) = 0;
    virtual std::optional<gfx::Rect> WindowRect(WindowValue window) = 0;  // screen coordinates
    virtual std::optional<gfx::Size> ClientSize(WindowValue window) = 0;
    // The pixels a DC of the window draws on (null when the window has none).
    virtual gfx::Surface* WindowSurface(WindowValue window) = 0;
    // Shows `source` from `sourceOrigin` as the window's picture (premultiplied, per-pixel alpha,
    // then the constant alpha), moving and sizing the window when a position or size is given.
    virtual bool UpdateLayered(WindowValue window, std::optional<gfx::Point> position,
                               std::optional<gfx::Size> size, const gfx::Surface& source,
                               gfx::Point sourceOrigin, unsigned constantAlpha) = 0;
};

// Installs the bridge (null removes it). The bridge must outlive its installation.
void SetWindowBridge(WindowBridge* bridge);
WindowBridge* GetWindowBridge();

}  // namespace orvane::gdiplus
