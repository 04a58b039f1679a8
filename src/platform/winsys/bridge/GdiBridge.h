// What the GDI stand-in asks of real windows, answered by the window system: extended styles,
// rectangles, and the layered-window update with its constant alpha.
#pragma once

namespace orvane::winsys {

// Installs the bridge for the process (once; later calls do nothing).
void InstallGdiBridge();

}  // namespace orvane::winsys
