/*
 * A check box that flips checked_ in PreMessageHook on UIM_CLICK and repaints at once. On
 * WM_CREATE it takes the check-box class id and draws its tab stop, and it clears the mark on
 * WM_DESTROY.
 */
#include "ui/controls/CheckButton.h"

#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"

namespace orvane {

std::intptr_t CheckButton::PreMessageHook(const ControlMessage& message) {
    if (message.id == UIM_CLICK) {
        checked_ = !checked_;
        RepaintNow();
    }
    return 0;
}

std::intptr_t CheckButton::MessageHook(const ControlMessage& message) {
    if (message.id == winsys::WM_CREATE) {
        Relabel(kCheckButtonClassId, "CheckButton");
        DrawTabStop(true);
    } else if (message.id == winsys::WM_DESTROY) {
        checked_ = false;
    }
    return 0;
}

}  // namespace orvane
