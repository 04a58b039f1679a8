// The X11 display backend of the window system. Every window gets a 32-bit ARGB visual, so a
// window can switch between translucent and opaque presentation at any time.
#pragma once

#include <memory>

#include "platform/winsys/Backend.h"

namespace orvane::winsys {

// Opens the display (`displayName` null: $DISPLAY); null when there is none.
std::shared_ptr<Backend> OpenX11Backend(const char* displayName = nullptr);

}  // namespace orvane::winsys
