// Installing a display backend, and what the screen looks like.
#pragma once

#include <memory>

#include "platform/winsys/Backend.h"

namespace orvane::winsys {

// Installs the backend once for the process; the calling thread reads its events. Also fills
// the message-pump hooks (platform/pump) so that waiting code keeps the thread's windows
// alive. False when a backend is installed already.
bool InstallBackend(std::shared_ptr<Backend> backend);
bool HasBackend();
std::shared_ptr<Backend> GetBackend();

// The desktop area not covered by panels, and the screen's size.
Rect GetWorkArea();
Size GetScreenSize();

}  // namespace orvane::winsys
