/*
 * Creates a Page control that takes no focus, tracks no mouse and sits outside the tab order.
 */
#include "ui/controls/Page.h"

#include "ui/controls/ControlKinds.h"

namespace orvane {

ControlHandle Page::Create(ParentRef parent, int x, int y, int width, int height, bool visible) {
    return CreateControl(parent, x, y, width, height, kPageClassId, "Page",
                         ControlSettings{.visible = visible,
                                         .focusable = false,
                                         .mouseTrack = false,
                                         .tabStop = false,
                                         .tabStopIndex = 0,
                                         .drawTabStop = false});
}

// Every message answers 0, so the control handles nothing itself.
std::intptr_t Page::HandleMessage(const ControlMessage&) {
    return 0;
}

}  // namespace orvane
