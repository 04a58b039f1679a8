// Painting and presentation. A window collects an update rectangle (WM_PAINT comes when the
// queue has nothing else); the program draws into its own back buffer and hands its pixels
// over: a part of them for an opaque window, the whole buffer with per-pixel alpha for a
// layered one.
#pragma once

#include <memory>
#include <optional>

#include "platform/winsys/Backend.h"

namespace orvane::winsys {

// Adds `area` (client coordinates; none: the whole window) to the update rectangle.
bool InvalidateRect(WindowId window, const Rect* area);
bool ValidateRect(WindowId window, const Rect* area);
// False when nothing needs painting.
bool GetUpdateRect(WindowId window, Rect& area);
// Answers the update rectangle and validates it.
Rect BeginPaint(WindowId window);
void EndPaint(WindowId window);

// Copies `area` of the view (which covers the client area) to the screen; the window is
// opaque inside its outline.
bool PresentPixels(WindowId window, const PixelView& view, const Rect& area);
// Shows the whole view with per-pixel alpha (WS_EX_LAYERED windows).
bool UpdateLayeredWindow(WindowId window, const PixelView& view);
// Memory the window can be composed in and presented from without a copy (see
// Backend::CreatePresentationImage); none when the backend has none to give.
std::shared_ptr<PresentationImage> CreatePresentationImage(WindowId window, Size size);
// Sets or removes the window's outline (client coordinates).
bool SetWindowRegion(WindowId window, std::optional<Region> region, bool redraw);

}  // namespace orvane::winsys
