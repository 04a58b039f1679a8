// A window's back buffer: the window system's presentation image when it offers one (a present
// then sends the composed pixels without copying them first), else a surface of our own.
#pragma once

#include <optional>

#include "platform/gfx/Surface.h"
#include "platform/winsys/Ids.h"

namespace orvane {

std::optional<gfx::Surface> MakeBackBuffer(winsys::WindowId window, int width, int height);

}  // namespace orvane
