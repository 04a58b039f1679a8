/*
 * Drives a FlatButton's ripple from window messages. A left press starts the ripple at the press
 * point, and each tick of the control's own timer paints one step. A full paint stops the timer
 * and draws the plain face.
 */
#include "ui/controls/RippleButton.h"

#include "platform/winsys/Message.h"

namespace orvane {

ControlHandle RippleButton::Create(ParentRef parent, int x, int y, int width, int height,
                                   const RippleButtonOptions& options) {
    return CreateFlat(parent, x, y, width, height, options.backColor, options.rippleColor, options.text, {});
}

std::intptr_t RippleButton::HandleMessage(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            MakeDrawingObjects();
            return 0;
        case winsys::WM_PAINT:
            StopTimer();
            PaintFace(FaceColor());
            return 0;
        case winsys::WM_LBUTTONDOWN:
            // The press answers 1; every other message answers 0.
            StartRipple(message.Position());
            return 1;
        case winsys::WM_TIMER:
            // Ticks from other timers are ignored.
            if (message.TimerId() == TimerId()) PaintRippleStep();
            return 0;
        case winsys::WM_DESTROY:
            ReleaseDrawingObjects();
            return 0;
        default:
            return 0;
    }
}

}  // namespace orvane
