/*
 * Keeps one radio button checked per group. A click, seen in the pre-hook before the click's
 * handlers, calls Check. Check sends UIM_RADIO_UNCHECK with this button's group and handle to each
 * sibling radio button, and each receiver unchecks itself only when the group matches. The group
 * starts as the parent control at WM_CREATE and is cleared on destroy.
 */
#include "ui/controls/RadioButton.h"

#include <vector>

#include "platform/winsys/Message.h"
#include "ui/controls/ControlKinds.h"
#include "ui/core/UiWindow.h"

namespace orvane {

void RadioButton::Check() {
    if (checked_) return;
    const UiControl* first = nullptr;
    // Siblings come from the parent control's children, or from the window's top-level controls
    // when there is no parent control.
    if (const UiControl* parent = UiControl::FromHandle(GetParent()))
        first = parent->Fields().firstChild;
    else if (const UiWindow* window = Window())
        first = window->Fields().firstControl;
    // Collected first: an unchecked sibling's handlers may change the list.
    std::vector<ControlHandle> others;
    // Every other radio button among the siblings is messaged, whatever its group; each receiver
    // filters by group.
    for (const UiControl* c = first; c; c = c->Fields().nextSibling)
        if (c != this && c->Fields().kindId == kRadioButtonClassId) others.push_back(c->GetHandle());
    for (ControlHandle other : others)
        SendToControl(other, UIM_RADIO_UNCHECK, static_cast<std::uintptr_t>(group_.ToParam()),
                      GetHandle().ToParam());
    checked_ = true;
}

ControlHandle RadioButton::Group(std::optional<ControlHandle> group) {
    if (group) group_ = *group;
    return group_;
}

std::intptr_t RadioButton::PreMessageHook(const ControlMessage& message) {
    if (message.id == UIM_CLICK) {
        Check();
        RepaintNow();
    }
    return 0;
}

std::intptr_t RadioButton::MessageHook(const ControlMessage& message) {
    switch (message.id) {
        case winsys::WM_CREATE:
            group_ = GetParent();
            Relabel(kRadioButtonClassId, "RadioButton");
            DrawTabStop(true);
            break;
        case winsys::WM_DESTROY:
            checked_ = false;
            group_ = {};
            break;
        case UIM_RADIO_UNCHECK:
            // The sender is skipped by handle, and buttons of another group ignore the message; a
            // hidden button changes state without a repaint.
            if (checked_ && message.OtherControl() != GetHandle() && message.RadioGroup() == group_) {
                checked_ = false;
                if (!(Fields().state & kStateHidden)) RepaintNow();
            }
            break;
        default:
            break;
    }
    return 0;
}

}  // namespace orvane
