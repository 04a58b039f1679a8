#include "launch/LauncherUtils.h"
#include "platform/winsys/Window.h"

namespace orvane {

// The title goes to the window's own thread as WM_SETTEXT and the call waits until it is
// handled; a dead window id changes nothing.
void LauncherUtils::SetWindowText(std::intptr_t window, const std::string& text) {
    winsys::SetWindowText(winsys::WindowId::FromParam(window), text);
}

}  // namespace orvane
